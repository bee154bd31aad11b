#pragma once
// A sound on a scene object: one clip, played through the AudioSystem's backend.
// Heard only while the component is enabled, its object is active and it is
// not muted. Disabling the component (or deactivating its object) stops it;
// enabling it again plays it from the start when playOnAwake is set. Muting
// keeps it playing silently, so unmuting resumes where it has got to.
//
// Scene data fields: "clip" (a path below the data folder, e.g.
// "sounds/engine_hum.wav"), "loop", "volume" (0..1), "pitch" (0..3, playback
// rate), "mute", "playOnAwake", and the behaviour's "enabled".
#include "engine/audio/AudioSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/NotCopied.h"

#include <memory>
#include <string>

namespace eng {

class AudioClip;
class ClassRegistry;

// The source's voice in the AudioSystem, made on first play; a copy (template
// instance) has the settings but no voice and is not playing.
struct AudioSourceVoice {
    AudioSystem::Voice voice_ = 0;
};

class AudioSource : public Behaviour, private NotCopied<AudioSourceVoice> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other) = default;
    ~AudioSource() override;

    // The clip by asset path; an empty path or a file that does not load leaves
    // the source silent (one log line per path). Stops the source.
    void setClip(const std::string& assetPath);
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::string& clipPath() const { return clipPath_; }
    std::shared_ptr<const AudioClip> clip();

    bool loop() const { return loop_; }
    void setLoop(bool loop);
    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0..1; NaN ignored
    float pitch() const { return pitch_; }
    void setPitch(float pitch);    // clamped to 0..3; NaN ignored
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    // From the start. Does nothing while the component is disabled or its
    // object inactive, or without a clip.
    void play();
    void stop();
    bool isPlaying() const;

    static void describe(ClassRegistry& registry);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    AudioSystem* system() const;
    AudioSystem::Voice ensureVoice();
    void applySettings(AudioSystem& audio);

    // Scene data.
    std::string clipPath_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;

    std::shared_ptr<const AudioClip> clip_;
    bool clipResolved_ = false; // clip_ matches clipPath_
};

} // namespace eng
