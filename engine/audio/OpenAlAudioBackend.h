#pragma once
// Sound through OpenAL Soft, which mixes, resamples by pitch and loops. Either
// the default output device, or a loopback device that renders into memory
// (ALC_SOFT_loopback) so tests hear the mix without a sound card. OpenAL types
// stay inside the source file.
#include "engine/audio/AudioBackend.h"

#include <memory>
#include <span>
#include <string>

namespace eng {

class AudioSystem;

class OpenAlAudioBackend : public AudioBackend {
public:
    // The default output device. Null with `error` set when none opens (no sound
    // card and no ALSOFT_DRIVERS naming the null or wave driver).
    static std::unique_ptr<OpenAlAudioBackend> openDevice(std::string& error);
    // A device that plays only when render() asks: stereo 32-bit float at `sampleRate` Hz.
    static std::unique_ptr<OpenAlAudioBackend> openLoopback(int sampleRate, std::string& error);
    // Start-up helper for the app: installs the default device into `system`, or
    // leaves it silent with one log line. Returns whether a device opened.
    static bool installDefaultDevice(AudioSystem& system);

    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    const char* name() const override;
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

    // Loopback only: mixes the next out.size() / 2 frames into `out` (interleaved
    // left, right). Returns false on a device backend.
    bool render(std::span<float> out);
    int sampleRate() const;

private:
    struct Impl;
    explicit OpenAlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
