#pragma once
// 16-bit PCM WAV (RIFF) in memory: the header checked here, with errors that
// say what is wrong and what to export instead; the samples decoded by SDL;
// and encoding (the sound tool writes with it).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct WavFile {
    int sampleRate = 0;               // frames per second, 8000..192000
    int channels = 0;                 // 1 mono or 2 stereo
    std::vector<std::int16_t> samples; // interleaved, frames * channels values

    // What a file's header says, checked without touching the samples.
    struct Header {
        int sampleRate = 0;
        int channels = 0;
        std::size_t frames = 0;
    };
    static std::optional<Header> readHeader(std::span<const std::uint8_t> bytes, std::string& error);

    // Accepts format 1 (PCM) and 0xFFFE (extensible PCM), 16 bits, mono or stereo;
    // unknown chunks are skipped, a partial last frame is dropped. On failure
    // returns nothing and sets `error` (no file name: the caller adds where).
    static std::optional<WavFile> parse(std::span<const std::uint8_t> bytes, std::string& error);

    // A canonical 44-byte header followed by the samples, little-endian.
    std::vector<std::uint8_t> encode() const;
};

} // namespace eng
