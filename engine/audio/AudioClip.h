#pragma once
// A sound: 16-bit PCM, mono or stereo, shared by every source that plays it
// (the cars' engine sources share one hum). A clip from a WAV file is checked
// and measured from its header when made and keeps the file's bytes; its
// samples are decoded on first use, once, so a run that never sends a clip to
// a device (headless, silent) never decodes it. Not thread-safe: sound runs on
// the main thread.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    // Far above any sound the game ships (a few hundred KB); a larger file is refused unread.
    static constexpr std::size_t maxFileBytes = 64u << 20;

    // The bytes of a sound file, read under the data-file rule (a regular file
    // of at most maxFileBytes: a FIFO, a device or a huge file never hangs or
    // exhausts the load). False with a sentence naming the file in `error`.
    static bool readFile(const std::string& path, std::string& bytes, std::string& error);
    // Reads a 16-bit PCM WAV file and checks its header. On failure returns
    // null and sets `error` to a sentence naming the file, what is wrong and
    // what to do instead.
    static std::shared_ptr<const AudioClip> loadWav(const std::string& path, std::string& error);
    // The same from bytes already in memory (copied); `name` is used in messages and as the clip's name.
    static std::shared_ptr<const AudioClip> fromWavBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                         std::string& error);
    // From samples made in code (tests, the sound tool). `samples` are interleaved.
    static std::shared_ptr<const AudioClip> fromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<std::int16_t> samples, std::string& error);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return frames_; }
    // Length at pitch 1.
    double seconds() const { return double(frames_) / double(sampleRate_); }

    // Decodes the samples unless done already. False when they cannot be
    // decoded; `error` then names the file and says why, on the first such
    // call only (empty on later ones), so the failure is reported once.
    bool decode(std::string& error) const;
    bool decoded() const { return state_ == State::Decoded; }
    // The samples, decoded on first use; empty when they cannot be decoded.
    std::span<const std::int16_t> samples() const;

private:
    enum class State { Encoded, Decoded, Failed };
    AudioClip(std::string name, int sampleRate, int channels, std::size_t frames);
    static std::shared_ptr<const AudioClip> fromEncoded(std::string name, std::string bytes, std::string& error);

    std::string name_;
    int sampleRate_;
    int channels_;
    std::size_t frames_;
    // Lazily decoded: the file's bytes until then, the samples after.
    mutable State state_ = State::Encoded;
    mutable std::string encoded_;
    mutable std::vector<std::int16_t> samples_;
};

} // namespace eng
