#include "game/settings/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/prefs/Preferences.h"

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
    subscription = 0;
}

void AudioManager::OnSceneLoaded(Scene&, LoadMode) { ApplySound(); }

void AudioManager::LoadSound()
{
    if (!Preferences::hasKey(SOUND_KEY)) {
        Preferences::setInt(SOUND_KEY, 1);
        Preferences::save();
    }
    soundOn = Preferences::getInt(SOUND_KEY, 0) == 1;
}

void AudioManager::ApplySound()
{
    for (AudioSource* source : Scenes::findAll<AudioSource>(true)) source->setMute(!soundOn);
}

void AudioManager::SetSound(bool state)
{
    soundOn = state;
    Preferences::setInt(SOUND_KEY, state ? 1 : 0);
    Preferences::save();
    ApplySound();
}
