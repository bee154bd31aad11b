/*
 * Keeps two player choices in members, in the preference store and on the indicators. onStart
 * loads both choices and draws them; after that each click goes through clickSeda or selectFarmun,
 * which update the member, save it and redraw their own pair of indicators. The Apply methods read
 * just the members, so a member has to be set before its Apply method runs.
 */
#include "game/settings/Setting.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Preferences.h"
#include "game/PrefKeys.h"
#include "game/settings/AudioManager.h"

using namespace eng;

void Setting::describe(ClassRegistry& r)
{
    r.add<Setting>("Setting")
        .field("SedaOn", &Setting::SedaOn)
        .field("SedaOff", &Setting::SedaOff)
        .field("Farmun1", &Setting::Farmun1)
        .field("Farmun2", &Setting::Farmun2)
        .op("ClickSedaOn", &Setting::ClickSedaOn)
        .op("ClickSedaOff", &Setting::ClickSedaOff)
        .op("SelectFarmun1", &Setting::SelectFarmun1)
        .op("SelectFarmun2", &Setting::SelectFarmun2);
}

void Setting::onStart()
{
    // Only a stored 1 counts as on; a device with nothing stored gets sound on and mode 1.
    soundOn = Preferences::getInt(prefkeys::kSound, 1) == 1;
    farmunMode = Preferences::getInt(prefkeys::kSteeringMode, 1);
    ApplySoundUI();
    ApplyFarmun();
}

void Setting::ClickSedaOn() { clickSeda(true); }
void Setting::ClickSedaOff() { clickSeda(false); }

void Setting::clickSeda(bool on)
{
    soundOn = on;
    Preferences::setInt(prefkeys::kSound, on ? 1 : 0);
    Preferences::save();
    // The stored value stands even when the scene lacks a sound manager; the fault names it.
    need(AudioManager::instance.get(), "the sound manager (AudioManager, created before the settings panel)")
        .SetSound(on);
    ApplySoundUI();
}

void Setting::SelectFarmun1() { selectFarmun(1); }
void Setting::SelectFarmun2() { selectFarmun(2); }

void Setting::selectFarmun(int32_t mode)
{
    farmunMode = mode;
    Preferences::setInt(prefkeys::kSteeringMode, mode);
    Preferences::save();
    ApplyFarmun();
}

void Setting::ApplySoundUI()
{
    if (SedaOn) SedaOn->setActive(soundOn);
    if (SedaOff) SedaOff->setActive(!soundOn);
}

void Setting::ApplyFarmun()
{
    // A mode other than 1 or 2 hides both indicators.
    if (Farmun1) Farmun1->setActive(farmunMode == 1);
    if (Farmun2) Farmun2->setActive(farmunMode == 2);
}
