/*
 * Checks WavFile by encoding a small valid file, altering bytes at known offsets and parsing the
 * result. Accepted variants must give back the original samples, and rejected ones must return
 * nothing and fill error with a telling phrase. The offsets fit only the plain 44-byte header that
 * encode writes, so once a chunk has been inserted, those behind it no longer apply.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Ten frames rising by 1000 per sample from -4000. No two samples are equal, so lost, shifted or
// swapped ones show up in a comparison.
eng::WavFile sample(int channels = 1)
{
    eng::WavFile w;
    w.sampleRate = 22050;
    w.channels = channels;
    for (int i = 0; i < 10 * channels; ++i) w.samples.push_back(std::int16_t(i * 1000 - 4000));
    return w;
}

// Writes low byte first, as RIFF requires: 0xFFFE becomes FE FF. Both bytes must already exist, as
// nothing is appended.
void put16(Bytes& b, std::size_t at, std::uint16_t v)
{
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
// The same order over four bytes: 100000 is 0x000186A0 and becomes A0 86 01 00.
void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// The canonical header: fmt body at 20, data size at 40, samples from 44.
constexpr std::size_t kFormat = 20, kChannels = 22, kRate = 24, kBits = 34, kDataTag = 36, kDataSize = 40;

TEST(WavFile, RoundTripsMonoAndStereo)
{
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const eng::WavFile in = sample(channels);
        std::string error;
        auto out = eng::WavFile::parse(in.encode(), error);
        ASSERT_TRUE(out) << error;
        EXPECT_EQ(out->sampleRate, in.sampleRate);
        EXPECT_EQ(out->channels, channels);
        EXPECT_EQ(out->samples, in.samples);
    }
}

TEST(WavFile, SkipsUnknownChunksAndPadding)
{
    Bytes b = sample().encode();
    // An odd-sized "LIST" chunk between fmt and data, padded to even length.
    const Bytes list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // The chunk states 3 bytes but takes up 4 with its padding. A reader that skipped only 3 would
    // look for the 'data' tag one byte early.
    b.insert(b.begin() + kDataTag, list.begin(), list.end());
    // The RIFF size leaves out the 8 bytes of its own tag and size field.
    put32(b, 4, std::uint32_t(b.size() - 8));
    std::string error;
    auto out = eng::WavFile::parse(b, error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(out->samples, sample().samples);
}

TEST(WavFile, AcceptsExtensiblePcm)
{
    const eng::WavFile in = sample();
    Bytes b = in.encode();
    // Grow fmt to 40 bytes: format 0xFFFE, 16 valid bits, the PCM sub-format GUID.
    Bytes ext{22, 0, 16, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    // The 24 bytes land right behind the 16-byte fmt body, which is why the chunk size becomes 40.
    // Their first field, 22, counts the extension bytes that follow it.
    b.insert(b.begin() + kDataTag, ext.begin(), ext.end());
    put32(b, 16, 40);
    put16(b, kFormat, 0xFFFE);
    put32(b, 4, std::uint32_t(b.size() - 8));
    std::string error;
    auto out = eng::WavFile::parse(b, error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(out->samples, in.samples);
}

// Files other writers make that loaded before SDL decoded them and still must.
TEST(WavFile, ToleratesLooseSizes)
{
    struct Case {
        const char* name;
        void (*change)(Bytes&);
        std::size_t frames;
    };
    // In the last case the data size is 39 bytes and a stereo frame takes 4, so 9 whole frames
    // remain and 3 bytes are dropped.
    const Case cases[] = {
        {"RIFF size 0", [](Bytes& b) { put32(b, 4, 0); }, 10},
        {"RIFF size short", [](Bytes& b) { put32(b, 4, 20); }, 10},
        {"RIFF size past the end", [](Bytes& b) { put32(b, 4, 100000); }, 10},
        {"trailing bytes", [](Bytes& b) { b.insert(b.end(), {'x', 'y', 'z'}); }, 10},
        {"partial last frame", [](Bytes& b) { put32(b, kDataSize, 2 * 2 * 10 - 1); b.pop_back(); }, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::WavFile in = sample(2);
        Bytes b = in.encode();
        c.change(b);
        std::string error;
        auto out = eng::WavFile::parse(b, error);
        EXPECT_TRUE(out) << error;
        // Moves on to the next case instead of ending the test, and avoids dereferencing an empty
        // result.
        if (!out) continue;
        ASSERT_EQ(out->samples.size(), c.frames * 2);
        // Only as many samples as were decoded are compared, so the 9-frame case matches the first
        // 18 of 20.
        EXPECT_TRUE(std::equal(out->samples.begin(), out->samples.end(), in.samples.begin()));
        auto header = eng::WavFile::readHeader(b, error);
        ASSERT_TRUE(header) << error;
        EXPECT_EQ(header->frames, c.frames) << "the header's length is the decoded length";
    }
}

TEST(WavFile, RejectsExtensibleOtherThanPcm)
{
    Bytes b = sample().encode();
    // A float sub-format GUID (3, then the standard tail).
    Bytes ext{22, 0, 32, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    b.insert(b.begin() + kDataTag, ext.begin(), ext.end());
    put32(b, 16, 40);
    put16(b, kFormat, 0xFFFE);
    std::string error;
    EXPECT_FALSE(eng::WavFile::parse(b, error));
    EXPECT_NE(error.find("32-bit float"), std::string::npos) << error;
    // A GUID that is not a standard one at all.
    b[kDataTag + 24 - 1] = 0;
    // Byte 59, the last of the GUID, is now 0 instead of 0x71. The tail no longer matches, so the
    // leading 3 must not be read as float any more.
    EXPECT_FALSE(eng::WavFile::parse(b, error));
    EXPECT_NE(error.find("not PCM"), std::string::npos) << error;
}

TEST(WavFile, RejectsBadFilesWithReasons)
{
    struct Case {
        const char* name;
        void (*damage)(Bytes&);
        const char* says;
    };
    // Each entry breaks one thing. Renaming the data tag turns it into an unknown chunk, which is
    // skipped until the file runs out. The truncated case leaves 14 of the 20 data bytes the
    // header promises.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "not a WAV file"},
        {"not riff", [](Bytes& b) { std::memcpy(b.data(), "RIFX", 4); }, "not a WAV file"},
        {"float samples", [](Bytes& b) { put16(b, kFormat, 3); }, "32-bit float"},
        {"24-bit", [](Bytes& b) { put16(b, kBits, 24); }, "24-bit samples"},
        {"three channels", [](Bytes& b) { put16(b, kChannels, 3); }, "3 channels"},
        {"rate too low", [](Bytes& b) { put32(b, kRate, 100); }, "sample rate is 100 Hz"},
        {"no data chunk", [](Bytes& b) { std::memcpy(b.data() + kDataTag, "junk", 4); }, "no 'data' chunk"},
        {"truncated data", [](Bytes& b) { b.resize(b.size() - 6); }, "truncated"},
        {"no samples", [](Bytes& b) { b.resize(44); put32(b, kDataSize, 0); }, "no samples"},
        {"fmt too short", [](Bytes& b) { put32(b, 16, 8); }, "'fmt ' chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that damage does not add up.
        Bytes b = sample().encode();
        c.damage(b);
        std::string error;
        EXPECT_FALSE(eng::WavFile::parse(b, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(WavFile, EveryRejectionSaysWhatToDo)
{
    Bytes b = sample().encode();
    put16(b, kFormat, 3);
    std::string error;
    ASSERT_FALSE(eng::WavFile::parse(b, error));
    EXPECT_NE(error.find("export it as 16-bit PCM WAV"), std::string::npos) << error;
}

} // namespace
