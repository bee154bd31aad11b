#include "engine/audio/WavFile.h"

#include <fmt/format.h>

#include <cstring>

namespace eng {

namespace {

std::uint32_t u32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

bool tagIs(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

constexpr const char* kExportHint = "export it as 16-bit PCM WAV, mono or stereo";

} // namespace

std::optional<WavFile> WavFile::parse(std::span<const std::uint8_t> bytes, std::string& error)
{
    if (bytes.size() < 12 || !tagIs(bytes.data(), "RIFF") || !tagIs(bytes.data() + 8, "WAVE")) {
        error = fmt::format("not a WAV file (no RIFF/WAVE header in its first 12 bytes); {}", kExportHint);
        return std::nullopt;
    }
    WavFile wav;
    bool haveFormat = false;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;

    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = u32(chunk + 4);
        const std::size_t bodyAt = at + 8;
        const std::size_t available = bytes.size() - bodyAt;
        if (tagIs(chunk, "fmt ")) {
            if (size < 16 || size > available) {
                error = fmt::format("its 'fmt ' chunk at byte {} is {} bytes long; a valid one has at least 16 "
                                    "and fits in the file; the file is damaged, {}",
                                    at, size, kExportHint);
                return std::nullopt;
            }
            const std::uint8_t* f = chunk + 8;
            std::uint16_t format = u16(f);
            if (format == 0xFFFE && size >= 40) format = u16(f + 24); // extensible: sub-format GUID's first two bytes
            const int channels = u16(f + 2);
            const std::uint32_t rate = u32(f + 4);
            const int bits = u16(f + 14);
            if (format != 1) {
                error = fmt::format("its sample format is {} ({}), not PCM; {}", format,
                                    format == 3 ? "32-bit float" : format == 2 ? "ADPCM" : "compressed",
                                    kExportHint);
                return std::nullopt;
            }
            if (bits != 16) {
                error = fmt::format("it has {}-bit samples; {}", bits, kExportHint);
                return std::nullopt;
            }
            if (channels != 1 && channels != 2) {
                error = fmt::format("it has {} channels; {}", channels, kExportHint);
                return std::nullopt;
            }
            if (rate < 8000 || rate > 192000) {
                error = fmt::format("its sample rate is {} Hz; use a rate from 8000 to 192000 Hz (22050, 44100 "
                                    "or 48000 are usual)",
                                    rate);
                return std::nullopt;
            }
            wav.channels = channels;
            wav.sampleRate = int(rate);
            haveFormat = true;
        } else if (tagIs(chunk, "data")) {
            if (size > available) {
                error = fmt::format("it is truncated: its data chunk declares {} bytes but only {} follow; "
                                    "export the file again",
                                    size, available);
                return std::nullopt;
            }
            data = chunk + 8;
            dataSize = size;
        }
        if (size > available) break; // a trailing chunk cut short: nothing after it can be read
        at = bodyAt + size + (size & 1); // chunks are padded to an even length
    }
    if (!haveFormat) {
        error = fmt::format("it has no 'fmt ' chunk before its end; the file is damaged, {}", kExportHint);
        return std::nullopt;
    }
    if (!data) {
        error = fmt::format("it has no 'data' chunk; the file is damaged, {}", kExportHint);
        return std::nullopt;
    }
    const std::size_t frameBytes = std::size_t(wav.channels) * 2;
    const std::size_t frames = dataSize / frameBytes;
    if (frames == 0) {
        error = "it holds no samples; a sound needs at least one frame";
        return std::nullopt;
    }
    wav.samples.resize(frames * std::size_t(wav.channels));
    for (std::size_t i = 0; i < wav.samples.size(); ++i) wav.samples[i] = std::int16_t(u16(data + 2 * i));
    return wav;
}

std::vector<std::uint8_t> WavFile::encode() const
{
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, std::uint16_t(channels));
    put32(out, std::uint32_t(sampleRate));
    put32(out, std::uint32_t(sampleRate * channels * 2));
    put16(out, std::uint16_t(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : samples) put16(out, std::uint16_t(s));
    return out;
}

} // namespace eng
