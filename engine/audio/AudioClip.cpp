#include "engine/audio/AudioClip.h"

#include "engine/audio/WavFile.h"
#include "engine/core/FileText.h"

#include <fmt/format.h>


namespace eng {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples))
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

std::shared_ptr<const AudioClip> AudioClip::loadWav(const std::string& path, std::string& error)
{
    std::string bytes;
    if (!readFile(path, bytes, error)) return nullptr;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return fromWavBytes(path, std::span<const std::uint8_t>(data, bytes.size()), error);
}

std::shared_ptr<const AudioClip> AudioClip::fromWavBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                         std::string& error)
{
    std::string why;
    std::optional<WavFile> wav = WavFile::parse(bytes, why);
    if (!wav) {
        error = fmt::format("sound file '{}' cannot be used: {}", name, why);
        return nullptr;
    }
    return fromSamples(std::move(name), wav->sampleRate, wav->channels, std::move(wav->samples), error);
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
    if (samples.empty() || samples.size() % std::size_t(channels) != 0) {
        error = fmt::format("sound '{}': {} samples given for {} channel(s); give a whole, non-zero number of "
                            "frames",
                            name, samples.size(), channels);
        return nullptr;
    }
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

} // namespace eng
