/*
 * Registers two asset-name strings as scene fields; the class adds no behaviour.
 */
#include "game/vehicle/Script_Sking_Car.h"

#include "engine/core/ClassRegistry.h"

void Script_Sking_Car::describe(eng::ClassRegistry& r)
{
    r.add<Script_Sking_Car>("Script_Sking_Car")
        .field("material_Car", &Script_Sking_Car::material_Car)
        .field("Sking_Car", &Script_Sking_Car::Sking_Car);
}
