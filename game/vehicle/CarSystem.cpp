/*
 * Reads the selected car's id from the preferences on creation and lets SwitchCar compare it with
 * each car's fixed number. Every comparison sets its object or flag outright, so nothing has to be
 * cleared first and at most one of the eight cars is shown. supra, bmw, benz and Nissan have no
 * number, so their objects and flags stay as they were.
 */
#include "game/vehicle/CarSystem.h"

#include "engine/core/ClassRegistry.h"
#include "engine/prefs/Preferences.h"
#include "game/PrefKeys.h"

using namespace eng;

void CarSystem::describe(ClassRegistry& r)
{
    r.add<CarSystem>("CarSystem")
        .field("supra", &CarSystem::supra)
        .field("prid", &CarSystem::prid)
        .field("g206", &CarSystem::g206)
        .field("l90", &CarSystem::l90)
        .field("mazda", &CarSystem::mazda)
        .field("g405", &CarSystem::g405)
        .field("bmw", &CarSystem::bmw)
        .field("benz", &CarSystem::benz)
        .field("Nissan", &CarSystem::Nissan)
        .field("Dena", &CarSystem::Dena)
        .field("Smand", &CarSystem::Smand)
        .field("Parse", &CarSystem::Parse)
        .field("bol_Parse", &CarSystem::bol_Parse)
        .field("bol_Samand", &CarSystem::bol_Samand)
        .field("bol_L90", &CarSystem::bol_L90)
        .field("bol_Mazda", &CarSystem::bol_Mazda)
        .field("bol_Nissan", &CarSystem::bol_Nissan)
        .field("bol_Dena", &CarSystem::bol_Dena)
        .field("bol_Perid", &CarSystem::bol_Perid)
        .field("bol_206", &CarSystem::bol_206)
        .field("bol_405", &CarSystem::bol_405)
        .field("bol_Supra", &CarSystem::bol_Supra)
        .field("bol_Bnez", &CarSystem::bol_Bnez)
        .field("bol_bmw", &CarSystem::bol_bmw);
}

// Without a stored choice the id is 1, which shows g206.
void CarSystem::onCreate() { SwitchCar(Preferences::getInt(prefkeys::kSelectedCar, 1)); }

// An id outside 1 to 8 matches nothing: all eight objects are hidden and all eight flags are
// lowered.
void CarSystem::SwitchCar(int32_t id)
{
    // Car ids 1 to 8 in order; the flags only after the last object.
    g206->setActive(id == 1);
    Parse->setActive(id == 2);
    g405->setActive(id == 3);
    l90->setActive(id == 4);
    Dena->setActive(id == 5);
    prid->setActive(id == 6);
    Smand->setActive(id == 7);
    mazda->setActive(id == 8);
    bol_206 = id == 1;
    bol_Parse = id == 2;
    bol_405 = id == 3;
    bol_L90 = id == 4;
    bol_Dena = id == 5;
    bol_Perid = id == 6;
    bol_Samand = id == 7;
    bol_Mazda = id == 8;
}
