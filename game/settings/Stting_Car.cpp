/*
 * Loads the layout and engine-sound choices, collects one audio source per car and shows the
 * result on the panel. Down_Back_BTN is the one place that pushes id_ModeFarmun to the toggles and
 * layout objects, so ModeFarmun1 and ModeFarmun2 just change and save the id. CheckMarkSound_
 * works the other way: it takes its value from the toggle, saves it and switches the sources
 * itself. Both ways end in setEngineSources, which needs the list built by onStart.
 */
#include "game/settings/Stting_Car.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Toggle.h"
#include "game/PrefKeys.h"
#include "game/vehicle/Movement.h"

using namespace eng;

void Stting_Car::describe(ClassRegistry& r)
{
    r.add<Stting_Car>("Stting_Car")
        .field("movement", &Stting_Car::movement)
        .field("id_ModeFarmun", &Stting_Car::id_ModeFarmun)
        .field("id_sound", &Stting_Car::id_sound)
        .field("objFarmunMode_1", &Stting_Car::objFarmunMode_1)
        .field("objFarmunMode_2", &Stting_Car::objFarmunMode_2)
        .field("CheckMarkSound", &Stting_Car::CheckMarkSound)
        .field("toggle_1", &Stting_Car::toggle_1)
        .field("toggle_2", &Stting_Car::toggle_2)
        .field("toggle_Sound", &Stting_Car::toggle_Sound)
        .op("Down_Back_BTN", &Stting_Car::Down_Back_BTN)
        .op("ModeFarmun1", &Stting_Car::ModeFarmun1)
        .op("ModeFarmun2", &Stting_Car::ModeFarmun2)
        .op("CheckMarkSound_", &Stting_Car::CheckMarkSound_);
}

void Stting_Car::onStart()
{
    id_ModeFarmun = Preferences::getInt(prefkeys::kSteeringMode, 0);
    Log::format("Loaded ModeFarmun = {}", id_ModeFarmun);
    id_sound = Preferences::getInt(prefkeys::kEngineSound, 1);
    // The list has to be complete before Down_Back_BTN below, which indexes it once per car; it
    // keeps the order of movement.
    for (const Ref<Movement>& car : movement)
        list_Audio.emplace_back(&need(car->getComponent<AudioSource>(), "AudioSource on a car of Stting_Car.movement"));
    Down_Back_BTN();
}

void Stting_Car::Down_Back_BTN()
{
    // The id counts from 0 while the names count from 1: id 1 turns on toggle_2 and
    // objFarmunMode_2. An id other than 0 or 1 changes neither toggles nor layouts.
    if (id_ModeFarmun == 1) {
        toggle_1->setIsOn(false);
        toggle_2->setIsOn(true);
        objFarmunMode_1->setActive(false);
        objFarmunMode_2->setActive(true);
    } else if (id_ModeFarmun == 0) {
        toggle_1->setIsOn(true);
        toggle_2->setIsOn(false);
        objFarmunMode_1->setActive(true);
        objFarmunMode_2->setActive(false);
    }
    if (id_sound == 0) {
        toggle_Sound->setIsOn(false);
        setEngineSources(false);
    } else if (id_sound == 1) {
        toggle_Sound->setIsOn(true);
        setEngineSources(true);
    }
    // The mark follows the toggle rather than id_sound, so the two agree even when id_sound is
    // neither 0 nor 1.
    CheckMarkSound->setActive(!toggle_Sound->isOn());
}

void Stting_Car::ModeFarmun1()
{
    Log::line("Mode 1");
    id_ModeFarmun = 0;
    Preferences::setInt(prefkeys::kSteeringMode, 0);
    Preferences::save();
}

void Stting_Car::ModeFarmun2()
{
    Log::line("Mode 2");
    id_ModeFarmun = 1;
    Preferences::setInt(prefkeys::kSteeringMode, 1);
    Preferences::save();
}

void Stting_Car::CheckMarkSound_()
{
    const bool on = toggle_Sound->isOn();
    id_sound = on ? 1 : 0;
    Preferences::setInt(prefkeys::kEngineSound, id_sound);
    Preferences::save();
    CheckMarkSound->setActive(!on);
    setEngineSources(on);
}

// Indexed by the cars, so a source list cut short by a faulty car faults here too.
void Stting_Car::setEngineSources(bool enabled)
{
    for (size_t i = 0; i < movement.size(); ++i) at(list_Audio, static_cast<long long>(i), "Stting_Car.list_Audio")->setEnabled(enabled);
}
