/*
 * Gives a scene object one sound by keeping the settings in the component and driving a voice in
 * the AudioSystem with them. The first play() that passes its checks creates the voice, which
 * resolves the clip path if clip() has not done so yet. Until then the setters only store values;
 * afterwards they forward them too. play() sends loop, gain and pitch again before it starts the
 * voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioSource::~AudioSource()
{
    if (voice_ == 0) return;
    // Once the engine is gone system() is null, and there is nothing to give the voice back to.
    if (AudioSystem* audio = system()) audio->destroyVoice(voice_);
}

AudioSystem* AudioSource::system() const
{
    return Engine::exists() ? &Engine::current().module<AudioSystem>() : nullptr;
}

std::shared_ptr<const AudioClip> AudioSource::clip()
{
    if (!clipResolved_) {
        // Set whatever the lookup returns, so a path that failed stays null and is not asked for
        // again until setClip().
        clipResolved_ = true;
        AudioSystem* audio = system();
        clip_ = clipPath_.empty() || !audio
                    ? nullptr
                    : audio->clip(clipPath_, "object " + object().path() + ", AudioSource.clip");
    }
    return clip_;
}

void AudioSource::setClip(const std::string& assetPath)
{
    stop();
    clipPath_ = assetPath;
    clipResolved_ = false;
    // Without a voice nothing is loaded here; ensureVoice() resolves the new path on the next
    // play.
    if (voice_)
        if (AudioSystem* audio = system()) audio->setClip(voice_, clip());
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip)
{
    stop();
    clipPath_ = clip ? clip->name() : std::string();
    clip_ = std::move(clip);
    // The clip is already at hand, so clip() must not look its name up as an asset path.
    clipResolved_ = true;
    if (voice_)
        if (AudioSystem* audio = system()) audio->setClip(voice_, clip_);
}

void AudioSource::applySettings(AudioSystem& audio)
{
    audio.setLoop(voice_, loop_);
    // Muting sends a gain of 0 while volume_ keeps its value: 0.8 muted sends 0, and unmuted sends
    // 0.8 again.
    audio.setGain(voice_, mute_ ? 0.0f : volume_);
    audio.setPitch(voice_, pitch_);
}

AudioSystem::Voice AudioSource::ensureVoice()
{
    if (voice_) return voice_;
    AudioSystem* audio = system();
    if (!audio) return 0;
    voice_ = audio->createVoice();
    audio->setClip(voice_, clip());
    return voice_;
}

void AudioSource::setLoop(bool loop)
{
    loop_ = loop;
    if (voice_) system()->setLoop(voice_, loop_);
}

void AudioSource::setVolume(float volume)
{
    // std::clamp would let NaN through, since its comparisons with NaN are false. A volume of 1.7
    // becomes 1.
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_) system()->setGain(voice_, mute_ ? 0.0f : volume_);
}

void AudioSource::setPitch(float pitch)
{
    if (std::isnan(pitch)) return;
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
    if (voice_) system()->setPitch(voice_, pitch_);
}

void AudioSource::setMute(bool mute)
{
    mute_ = mute;
    if (voice_) system()->setGain(voice_, mute_ ? 0.0f : volume_);
}

void AudioSource::play()
{
    // Not isActiveAndEnabled(): a component of the same object may play this
    // one while the object is being created, before its own onEnable.
    if (!enabled() || !object().activeInHierarchy() || object().destroyPending()) return;
    if (!ensureVoice()) return;
    AudioSystem& audio = *system();
    // Scene data writes the members directly: bring the voice up to date first.
    applySettings(audio);
    audio.play(voice_);
}

void AudioSource::stop()
{
    if (voice_)
        if (AudioSystem* audio = system()) audio->stop(voice_);
}

bool AudioSource::isPlaying() const
{
    if (!voice_) return false;
    const AudioSystem* audio = system();
    return audio && audio->isPlaying(voice_);
}

void AudioSource::onEnable()
{
    if (playOnAwake_) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::describe(ClassRegistry& registry)
{
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clipPath_)
        .field("loop", &AudioSource::loop_)
        .field("volume", &AudioSource::volume_)
        .range(0.0, 1.0)
        .field("pitch", &AudioSource::pitch_)
        .range(0.0, 3.0)
        .field("mute", &AudioSource::mute_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop);
}

} // namespace eng
