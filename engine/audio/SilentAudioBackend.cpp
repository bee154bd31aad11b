/*
 * Keeps time for voices without producing sound, so isPlaying() and position() still follow a
 * clip's length, pitch and looping. play() and stop() set a voice's state, and update() moves the
 * playing ones forward. It needs only the clip's length, never its samples. Unknown voice ids are
 * ignored.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <cmath>

namespace eng {

SilentAudioBackend::State* SilentAudioBackend::find(Voice voice)
{
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const SilentAudioBackend::State* SilentAudioBackend::find(Voice voice) const
{
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

AudioBackend::Voice SilentAudioBackend::createVoice()
{
    const Voice v = next_++;
    voices_.emplace(v, State{});
    return v;
}

void SilentAudioBackend::destroyVoice(Voice voice) { voices_.erase(voice); }

void SilentAudioBackend::setClip(Voice voice, std::shared_ptr<const AudioClip> clip)
{
    if (State* s = find(voice)) {
        s->playing = false;
        s->position = 0.0;
        s->clip = std::move(clip);
    }
}

void SilentAudioBackend::setLoop(Voice voice, bool loop)
{
    if (State* s = find(voice)) s->loop = loop;
}

void SilentAudioBackend::setGain(Voice voice, float gain)
{
    if (State* s = find(voice)) s->gain = gain;
}

void SilentAudioBackend::setPitch(Voice voice, float pitch)
{
    if (State* s = find(voice)) s->pitch = pitch;
}

void SilentAudioBackend::play(Voice voice)
{
    if (State* s = find(voice)) {
        s->position = 0.0;
        // A voice plays only with a clip, and setClip() stops it first, so update() can use the
        // clip unchecked.
        s->playing = s->clip != nullptr;
    }
}

void SilentAudioBackend::stop(Voice voice)
{
    if (State* s = find(voice)) {
        s->playing = false;
        s->position = 0.0;
    }
}

bool SilentAudioBackend::isPlaying(Voice voice) const
{
    const State* s = find(voice);
    return s && s->playing;
}

double SilentAudioBackend::position(Voice voice) const
{
    const State* s = find(voice);
    return s ? s->position : 0.0;
}

void SilentAudioBackend::update(float seconds)
{
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0f)) return;
    for (auto& [id, s] : voices_) {
        if (!s.playing) continue;
        const double length = s.clip->seconds();
        // Position is in seconds of the clip at pitch 1. From 1.9 in a 2 s clip, 0.25 s at pitch 2
        // gives 2.4: a looping voice goes on at 0.4, another stops at 0. At pitch 0 it stands
        // still but counts as playing.
        s.position += double(seconds) * double(s.pitch);
        if (s.position < length) continue;
        if (s.loop)
            s.position = std::fmod(s.position, length);
        else {
            s.playing = false;
            s.position = 0.0;
        }
    }
}

} // namespace eng
