/*
 * Holds one sound switch and pushes it to the audio sources as their mute flag. Creation loads and
 * applies it, and a subscription held while the component is enabled applies it again after each
 * scene load. SetSound is the path for changes.
 */
#include "game/settings/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/prefs/Preferences.h"
#include "game/PrefKeys.h"

using namespace eng;

void AudioManager::describe(ClassRegistry& r)
{
    r.add<AudioManager>("AudioManager")
        .field("soundOn", &AudioManager::soundOn)
        .op("LoadSound", &AudioManager::LoadSound)
        .op("ApplySound", &AudioManager::ApplySound);
}

void AudioManager::onCreate()
{
    // Tests for a living instance, so a reference to a destroyed one does not block a new manager.
    if (instance.alive()) {
        // Already registered: this copy goes without loading or applying anything.
        Scenes::destroy(object());
        return;
    }
    instance = this;
    Scenes::keepAcrossLoads(object());
    LoadSound();
    ApplySound();
}

void AudioManager::onEnable()
{
    subscription = Scenes::onSceneLoaded(*this, [this](Scene& s, LoadMode m) { OnSceneLoaded(s, m); });
}

void AudioManager::onDisable()
{
    if (subscription) Scenes::unsubscribe(subscription);
    // Cleared so that another disable does not unsubscribe the same id twice.
    subscription = 0;
}

void AudioManager::OnSceneLoaded(Scene&, LoadMode) { ApplySound(); }

void AudioManager::LoadSound()
{
    if (!Preferences::hasKey(prefkeys::kSound)) {
        Preferences::setInt(prefkeys::kSound, 1);
        Preferences::save();
    }
    // Only a stored 1 means on; 0, 2 or another number reads as off.
    soundOn = Preferences::getInt(prefkeys::kSound, 0) == 1;
}

void AudioManager::ApplySound()
{
    // Works on the sources present now; one created later is not reached until the next call.
    for (AudioSource* source : Scenes::findAll<AudioSource>(true)) source->setMute(!soundOn);
}

void AudioManager::SetSound(bool state)
{
    // Set first, because ApplySound reads the field, not the argument.
    soundOn = state;
    Preferences::setInt(prefkeys::kSound, state ? 1 : 0);
    Preferences::save();
    ApplySound();
}
