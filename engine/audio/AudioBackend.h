#pragma once
// What plays sound: a set of voices, each playing one clip at a gain and a
// playback rate. Device backends mix and resample themselves (OpenAL Soft);
// the silent backend only keeps time so that playing state matches. Sounds
// are not positioned: every voice plays at the listener.
#include <cstdint>
#include <memory>

namespace eng {

class AudioClip;

class AudioBackend {
public:
    // 0 is never a voice; operations on 0 or a destroyed voice do nothing.
    using Voice = std::uint32_t;

    virtual ~AudioBackend() = default;

    // For log lines ("silent", "OpenAL Soft: <device>").
    virtual const char* name() const = 0;
    // Whether setClip reads the clip's samples. A device does; a backend that
    // only keeps time needs the length alone, so its clips are never decoded.
    virtual bool needsSamples() const { return true; }

    // Returns 0 when the backend has no voice left (logged once by the backend).
    virtual Voice createVoice() = 0;
    virtual void destroyVoice(Voice voice) = 0;

    // Stops the voice and sets what it plays next; null plays nothing.
    virtual void setClip(Voice voice, std::shared_ptr<const AudioClip> clip) = 0;
    virtual void setLoop(Voice voice, bool loop) = 0;
    // Linear amplitude, 0 silent .. 1 as recorded. Applies at once, also while playing.
    virtual void setGain(Voice voice, float gain) = 0;
    // Playback rate: 1 as recorded, 1.3 plays 1.3 times faster and higher; >= 0.
    // Applies at once, also while playing.
    virtual void setPitch(Voice voice, float pitch) = 0;
    // From the start of the clip; a playing voice restarts.
    virtual void play(Voice voice) = 0;
    virtual void stop(Voice voice) = 0;
    // True from play() until stop() or, without loop, until the clip has run out.
    virtual bool isPlaying(Voice voice) const = 0;

    // Called once a frame with the frame's unscaled length in seconds. Device
    // backends play on their own clock and may ignore it.
    virtual void update(float seconds) = 0;
};

} // namespace eng
