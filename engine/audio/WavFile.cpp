/*
 * Checks, decodes and writes 16-bit PCM WAV data held in memory. readHeader walks the RIFF chunks
 * and turns a format it does not take into a text that says what to export. parse runs it first,
 * lets SDL decode the same bytes, and accepts the result only if both agree on rate, channels and
 * length. encode goes the other way and builds the bytes through the put helpers. Failures come
 * back as an empty optional plus `error`, which success leaves untouched.
 */
#include "engine/audio/WavFile.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <climits>
#include <cstring>

namespace eng {

namespace {

std::uint32_t u32(const std::uint8_t* p)
{
    // Each byte is widened before its shift: p[3] << 24 on a promoted int could reach the sign
    // bit.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t u16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    // Lowest byte first, whatever the host's byte order: 44100 (0xAC44) goes out as 44 AC 00 00.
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

// Reads four bytes at p without a bounds check, so callers make sure of them first.
bool tagIs(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// The sub-format GUID of an extensible header after its format code.
constexpr std::uint8_t kGuidTail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};

constexpr const char* kExportHint = "export it as 16-bit PCM WAV, mono or stereo";

} // namespace

// Walks the chunks in file order and judges 'fmt ' and 'data' where they appear; whether both were
// seen is only decided after the loop. Sizes come from the file, so each is compared with the
// bytes left before anything depends on it.
std::optional<WavFile::Header> WavFile::readHeader(std::span<const std::uint8_t> bytes, std::string& error)
{
    if (bytes.size() < 12 || !tagIs(bytes.data(), "RIFF") || !tagIs(bytes.data() + 8, "WAVE")) {
        error = fmt::format("not a WAV file (no RIFF/WAVE header in its first 12 bytes); {}", kExportHint);
        return std::nullopt;
    }
    Header header;
    bool haveFormat = false, haveData = false;
    std::size_t dataSize = 0;

    std::size_t at = 12;
    // A chunk header takes 8 bytes, so this condition also keeps `available` below from wrapping
    // under zero.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = u32(chunk + 4);
        const std::size_t bodyAt = at + 8;
        const std::size_t available = bytes.size() - bodyAt;
        if (tagIs(chunk, "fmt ")) {
            // The fields read below end at byte 16 of the body. The extensible branch reads up to
            // byte 40 (26 + 14), hence its own size test.
            if (size < 16 || size > available) {
                error = fmt::format("its 'fmt ' chunk at byte {} is {} bytes long; a valid one has at least 16 "
                                    "and fits in the file; the file is damaged, {}",
                                    at, size, kExportHint);
                return std::nullopt;
            }
            const std::uint8_t* f = chunk + 8;
            std::uint16_t format = u16(f);
            // Extensible: the sub-format GUID carries the format in its first two bytes.
            if (format == 0xFFFE && size >= 40 && std::memcmp(f + 26, kGuidTail, sizeof kGuidTail) == 0)
                format = u16(f + 24);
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
            // Compared while still unsigned, so a huge rate is refused here and the cast to int
            // below cannot change the value.
            if (rate < 8000 || rate > 192000) {
                error = fmt::format("its sample rate is {} Hz; use a rate from 8000 to 192000 Hz (22050, 44100 "
                                    "or 48000 are usual)",
                                    rate);
                return std::nullopt;
            }
            header.channels = channels;
            header.sampleRate = int(rate);
            haveFormat = true;
        } else if (tagIs(chunk, "data")) {
            // Only a 'data' chunk that runs past the end is an error; an unknown one merely ends
            // the walk, so a file whose last extra chunk is cut short still loads.
            if (size > available) {
                error = fmt::format("it is truncated: its data chunk declares {} bytes but only {} follow; "
                                    "export the file again",
                                    size, available);
                return std::nullopt;
            }
            haveData = true;
            dataSize = size;
        }
        if (size > available) break; // a trailing chunk cut short: nothing after it can be read
        // A chunk at byte 12 with a 5-byte body has its body at 20 and the next header at 26, not
        // 25.
        at = bodyAt + size + (size & 1); // chunks are padded to an even length
    }
    if (!haveFormat) {
        error = fmt::format("it has no 'fmt ' chunk before its end; the file is damaged, {}", kExportHint);
        return std::nullopt;
    }
    if (!haveData) {
        error = fmt::format("it has no 'data' chunk; the file is damaged, {}", kExportHint);
        return std::nullopt;
    }
    // Integer division drops a partial last frame: 10 data bytes in stereo give 10 / 4 = 2 frames.
    header.frames = dataSize / (std::size_t(header.channels) * 2);
    if (header.frames == 0) {
        error = "it holds no samples; a sound needs at least one frame";
        return std::nullopt;
    }
    return header;
}

// The header check comes first so that its specific messages win over SDL's general ones, and its
// result is what the decoded audio is measured against.
std::optional<WavFile> WavFile::parse(std::span<const std::uint8_t> bytes, std::string& error)
{
    const std::optional<Header> header = readHeader(bytes, error);
    if (!header) return std::nullopt;
    if (bytes.size() > std::size_t(INT_MAX)) { // SDL's memory streams count in int
        error = fmt::format("it is {} bytes long, more than can be decoded", bytes.size());
        return std::nullopt;
    }
    // Chunks are found up to the end of the bytes whatever the RIFF size says,
    // and a partial last frame is dropped: the header checks above already
    // refused a data chunk that runs past the end.
    SDL_SetHintWithPriority(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "maximum", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_WAVE_TRUNCATION, "dropframe", SDL_HINT_OVERRIDE);
    SDL_AudioSpec decoded{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The memory stream reads `bytes` in place, and the 1 makes SDL close it whether or not the
    // decoding succeeds.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, &decoded, &data, &length)) {
        error = fmt::format("it cannot be decoded ({}); the file is damaged, {}", SDL_GetError(), kExportHint);
        return std::nullopt;
    }
    // SDL allocated the buffer, so SDL_FreeWAV must release it; owning it here covers the mismatch
    // return as well as the normal one.
    std::unique_ptr<Uint8, void (*)(Uint8*)> owned(data, SDL_FreeWAV);
    const std::size_t frameBytes = std::size_t(header->channels) * 2;
    // The length test also protects the copy below: `samples` is sized from the header, and
    // `length` must equal exactly that many bytes.
    if (decoded.format != AUDIO_S16LSB || decoded.channels != header->channels || decoded.freq != header->sampleRate ||
        length != header->frames * frameBytes) {
        error = fmt::format("it decodes to {} bytes of {} channel(s) at {} Hz where its header says {} frames of "
                            "{} at {} Hz; the file is damaged, {}",
                            length, decoded.channels, decoded.freq, header->frames, header->channels,
                            header->sampleRate, kExportHint);
        return std::nullopt;
    }
    WavFile wav;
    wav.sampleRate = header->sampleRate;
    wav.channels = header->channels;
    wav.samples.resize(header->frames * std::size_t(header->channels));
    std::memcpy(wav.samples.data(), data, length);
    // The decoded data is little-endian; this converts it to the host's order and changes nothing
    // on a little-endian machine.
    for (std::int16_t& s : wav.samples) s = std::int16_t(SDL_SwapLE16(Uint16(s)));
    return wav;
}
std::vector<std::uint8_t> WavFile::encode() const
{
    // Two bytes a sample, so the data size is always even and needs no pad byte.
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36. Three stereo frames give 12 data bytes, a size of 48 and 56 bytes in
    // all.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, std::uint16_t(channels));
    put32(out, std::uint32_t(sampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(out, std::uint32_t(sampleRate * channels * 2));
    put16(out, std::uint16_t(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : samples) put16(out, std::uint16_t(s));
    return out;
}

} // namespace eng
