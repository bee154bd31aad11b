/*
 * Builds WAV files, odd file system entries and raw sample arrays, then checks which of them
 * become an audio clip and what the refusals say. Each way in, loadWav, readFile and fromSamples,
 * reports failure through a false result and an error string that names the path or clip. Files
 * are made in temporary folders, encoded by WavFile where a valid header is needed.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

TEST(AudioClip, LoadsAWavFile)
{
    eng::WavFile w;
    w.sampleRate = 44100;
    w.channels = 2;
    // Samples are interleaved, so 44100 * 2 values in two channels make 44100 frames, or 1.0
    // second at 44100 Hz.
    w.samples.assign(44100 * 2, 7);
    const testsupport::TempDir dir("clearance-audio");
    const std::string path = dir.file("ok.wav");
    {
        const auto bytes = w.encode();
        // The stream is a temporary, closed at the end of the statement, so loadWav below sees the
        // complete file.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
    }
    std::string error;
    auto clip = eng::AudioClip::loadWav(path, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name(), path);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 44100u);
    EXPECT_DOUBLE_EQ(clip->seconds(), 1.0);
}

TEST(AudioClip, MissingAndBadFilesNameThePath)
{
    std::string error;
    EXPECT_FALSE(eng::AudioClip::loadWav("/nonexistent/hum.wav", error));
    EXPECT_NE(error.find("'/nonexistent/hum.wav' cannot be read: it does not exist"), std::string::npos) << error;

    const testsupport::TempDir dir("clearance-audio");
    const std::string path = dir.file("bad.wav");
    std::ofstream(path, std::ios::binary) << "this is not audio";
    EXPECT_FALSE(eng::AudioClip::loadWav(path, error));
    // The string still held the text of the first failure before this call, so finding the new
    // path proves that the second one wrote its own message.
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("not a WAV file"), std::string::npos) << error;
}

TEST(AudioClip, OnlyRegularFilesOfBoundedSizeAreRead)
{
    namespace fs = std::filesystem;
    const testsupport::TempDir tmp("clearance-audio");
    const fs::path& dir = tmp.path();
    const std::string fifo = (dir / "hum.wav").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link itself is not a pipe; the check has to follow it and judge the target, or the load
    // would block as on the FIFO.
    fs::create_symlink(fifo, dir / "link.wav");
    // A valid header over data past the bound; sparse, so it costs no disk.
    const std::string big = (dir / "big.wav").string();
    {
        eng::WavFile w;
        w.sampleRate = 44100;
        w.channels = 1;
        w.samples.assign(1, 0);
        const auto bytes = w.encode();
        std::ofstream(big, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   std::streamsize(bytes.size()));
        // Extends the file to one byte past the bound. The expected message says 64.1 MiB, so the
        // size is rounded up; to the nearest tenth it would read 64.0 and seem to be within the
        // limit.
        fs::resize_file(big, eng::AudioClip::maxFileBytes + 1);
    }
    struct Case {
        const char* what;
        std::string path;
        const char* expected;
    } cases[] = {
        {"a FIFO (hung the load)", fifo, "it is not a regular file (a pipe)"},
        {"a link to a FIFO", (dir / "link.wav").string(), "it is not a regular file (a pipe)"},
        {"an endless device (read to bad_alloc)", "/dev/zero", "it is not a regular file (a device)"},
        {"a folder", dir.string(), "it is not a regular file (a folder)"},
        {"past the bound", big, "it is larger than 64 MiB (64.1 MiB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes, error;
        EXPECT_FALSE(eng::AudioClip::readFile(c.path, bytes, error));
        // Compares the whole message, including the advice at the end, so a change of wording in
        // the loader needs the same change here.
        EXPECT_EQ(error, "sound file '" + c.path + "' cannot be read: " + c.expected +
                             "; check the path (sounds live under assets/sounds/)");
        EXPECT_TRUE(bytes.empty());
        // loadWav has to refuse the same paths, not just the lower-level read.
        EXPECT_FALSE(eng::AudioClip::loadWav(c.path, error));
    }
}

TEST(AudioClip, FromSamplesChecksShape)
{
    struct Case {
        int rate, channels;
        std::size_t count;
        const char* says;
    };
    // Each row breaks one rule. Six samples divide evenly into 3 channels, so only the channel
    // count is at fault there; five samples in 2 channels would be 2.5 frames; a count of 0 is no
    // sound at all.
    const Case cases[] = {
        {22050, 3, 6, "3 channels"},
        {1000, 1, 6, "1000 Hz"},
        {22050, 2, 5, "whole, non-zero number of frames"},
        {22050, 1, 0, "whole, non-zero number of frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        std::string error;
        EXPECT_FALSE(eng::AudioClip::fromSamples("tone", c.rate, c.channels,
                                                 std::vector<std::int16_t>(c.count), error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("'tone'"), std::string::npos) << error;
    }
}

} // namespace
