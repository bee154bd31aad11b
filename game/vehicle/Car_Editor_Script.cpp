/*
 * Registers the marker component by name, with no fields or operations.
 */
#include "game/vehicle/Car_Editor_Script.h"

#include "engine/core/ClassRegistry.h"

void Car_Editor_Script::describe(eng::ClassRegistry& r) { r.add<Car_Editor_Script>("Car_Editor_Script"); }
