#pragma once
// The headless backend: no device, no output, but the same playing state as a
// device would have. A one-shot voice stops after (clip length / pitch) seconds
// of update() time, so the state is deterministic for a fixed frame time.
#include "engine/audio/AudioBackend.h"

#include <memory>
#include <unordered_map>

namespace eng {

class SilentAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    bool needsSamples() const override { return false; }
    Voice createVoice() override;
    void destroyVoice(Voice voice) override;
    void setClip(Voice voice, std::shared_ptr<const AudioClip> clip) override;
    void setLoop(Voice voice, bool loop) override;
    void setGain(Voice voice, float gain) override;
    void setPitch(Voice voice, float pitch) override;
    void play(Voice voice) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;
    void update(float seconds) override;

    // Seconds of the clip played so far (at pitch 1 a second a second); for tests.
    double position(Voice voice) const;

private:
    struct State {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool playing = false;
        double position = 0.0; // seconds into the clip
    };
    State* find(Voice voice);
    const State* find(Voice voice) const;

    std::unordered_map<Voice, State> voices_;
    Voice next_ = 1;
};

} // namespace eng
