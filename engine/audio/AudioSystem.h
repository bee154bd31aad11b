#pragma once
// The process-wide sound service: owns the backend (silent until the app
// installs a device backend) and hands out voices to the audio sources. It
// keeps every voice's settings, so a backend installed later re-creates the
// voices that exist at that moment (stopped) and nothing else changes.
#include "engine/audio/AudioBackend.h"
#include "engine/core/Module.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace eng {

class AudioClip;

class AudioSystem : public Module {
public:
    using Voice = AudioBackend::Voice;

    AudioSystem();
    ~AudioSystem() override;

    // Replaces the backend. Voices keep their ids and settings; a voice that was
    // playing is stopped (the new device starts quiet).
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // Voice operations for the audio sources; ids stay valid across setBackend.
    Voice createVoice();
    void destroyVoice(Voice voice);
    void setClip(Voice voice, std::shared_ptr<const AudioClip> clip);
    void setLoop(Voice voice, bool loop);
    void setGain(Voice voice, float gain);
    void setPitch(Voice voice, float pitch);
    void play(Voice voice);
    void stop(Voice voice);
    bool isPlaying(Voice voice) const;
    std::size_t voiceCount() const { return voices_.size(); }

    // Loads (once) and returns the clip at `assetPath`, a path below the data
    // directory such as "sounds/engine_hum.wav". A file that is missing or has
    // a bad header gives null and one log line per path, naming `user` (who
    // asked, e.g. "object /Car, AudioSource.clip"); sources with a null clip
    // stay silent, as do those whose clip fails to decode when first played.
    std::shared_ptr<const AudioClip> clip(const std::string& assetPath, const std::string& user = {});
    // Loads every .wav file in `folder` (below the data directory) now, so
    // that no sound file is read during the frame loop; the app calls it at
    // start-up. Only headers are checked here: a clip is decoded when first
    // given to a backend that needs its samples. Returns the number loaded;
    // bad files are logged and skipped.
    int preloadClips(const std::string& folder = "sounds");
    // Loads clips from `dir` instead of the engine's data directory (tests).
    void setClipRoot(std::string dir) { clipRoot_ = std::move(dir); }

    // Moves the backend's clock by `seconds` of real time.
    void advance(float seconds);
    // Once a frame: the frame's unscaled time (sounds go on while the game is paused).
    void endFrame() override;

private:
    struct VoiceState {
        AudioBackend::Voice backendVoice = 0;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float gain = 1.0f;
        float pitch = 1.0f;
    };
    VoiceState* find(Voice voice);
    // The clip as the backend may have it: decoded first when the backend
    // needs samples; null (and one log line) when it cannot be decoded.
    std::shared_ptr<const AudioClip> forBackend(const std::shared_ptr<const AudioClip>& clip) const;
    std::string resolve(const std::string& assetPath) const;

    std::unique_ptr<AudioBackend> backend_;
    std::unordered_map<Voice, VoiceState> voices_;
    Voice next_ = 1;
    std::string clipRoot_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

} // namespace eng
