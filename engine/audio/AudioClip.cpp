/*
 * Makes clips from a WAV file, WAV bytes or raw 16-bit samples, and puts off decoding until the
 * samples are needed. loadWav() and fromWavBytes() meet in fromEncoded(), which reads only the
 * header, so rate, channels and length are known while the bytes stay encoded. samples() goes
 * through decode(), which leaves the Encoded state once, for Decoded or Failed; fromSamples()
 * starts out Decoded.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavFile.h"
#include "engine/core/FileText.h"

#include <fmt/format.h>

namespace eng {

namespace {

// Only a view: the string must outlive the span and stay unchanged meanwhile.
std::span<const std::uint8_t> asBytes(const std::string& s)
{
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

} // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frames_(frames)
{
}

bool AudioClip::readFile(const std::string& path, std::string& bytes, std::string& error)
{
    std::string why;
    if (FileText::read(path, bytes, why, maxFileBytes)) return true;
    error = fmt::format("sound file '{}' cannot be read: {}; check the path (sounds live under assets/sounds/)", path,
                        why);
    return false;
}

// A bad header is reported here, but decode() parses the whole data and may still fail later.
std::shared_ptr<const AudioClip> AudioClip::fromEncoded(std::string name, std::string bytes, std::string& error)
{
    std::string why;
    const std::optional<WavFile::Header> header = WavFile::readHeader(asBytes(bytes), why);
    if (!header) {
        error = fmt::format("sound file '{}' cannot be used: {}", name, why);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), header->sampleRate, header->channels,
                                                  header->frames));
    clip->encoded_ = std::move(bytes);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::loadWav(const std::string& path, std::string& error)
{
    std::string bytes;
    if (!readFile(path, bytes, error)) return nullptr;
    return fromEncoded(path, std::move(bytes), error);
}

std::shared_ptr<const AudioClip> AudioClip::fromWavBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                         std::string& error)
{
    // Copies the bytes, so the caller's buffer may go away before the clip is decoded.
    return fromEncoded(std::move(name), std::string(bytes.begin(), bytes.end()), error);
}

std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<std::int16_t> samples, std::string& error)
{
    if (channels != 1 && channels != 2) {
        error = fmt::format("sound '{}': {} channels given; a clip is mono (1) or stereo (2)", name, channels);
        return nullptr;
    }
    if (sampleRate < 8000 || sampleRate > 192000) {
        error = fmt::format("sound '{}': sample rate {} Hz given; use 8000 to 192000 Hz", name, sampleRate);
        return nullptr;
    }
    // Samples of a stereo clip come in pairs: 6 make 3 frames, 5 are refused.
    if (samples.empty() || samples.size() % std::size_t(channels) != 0) {
        error = fmt::format("sound '{}': {} samples given for {} channel(s); give a whole, non-zero number of "
                            "frames",
                            name, samples.size(), channels);
        return nullptr;
    }
    const std::size_t frames = samples.size() / std::size_t(channels);
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), sampleRate, channels, frames));
    clip->samples_ = std::move(samples);
    clip->state_ = State::Decoded;
    return clip;
}

bool AudioClip::decode(std::string& error) const
{
    error.clear();
    // After a failure, later calls return false with an empty `error`; the reason is given only
    // the first time.
    if (state_ != State::Encoded) return state_ == State::Decoded;
    std::string why;
    std::optional<WavFile> wav = WavFile::parse(asBytes(encoded_), why);
    // Swapping with an empty string releases the memory, which clear() need not do.
    std::string().swap(encoded_); // the bytes are done with either way
    if (!wav) {
        state_ = State::Failed;
        error = fmt::format("sound file '{}' cannot be decoded: {}", name_, why);
        return false;
    }
    samples_ = std::move(wav->samples);
    state_ = State::Decoded;
    return true;
}

// Empty for a clip that failed to decode. The span points into the clip, so keep the clip alive
// while using it.
std::span<const std::int16_t> AudioClip::samples() const
{
    std::string ignored;
    decode(ignored);
    return samples_;
}

} // namespace eng
