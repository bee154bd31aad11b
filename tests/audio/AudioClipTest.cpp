#include "engine/audio/AudioClip.h"

#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

std::string tempPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / ("clearance_audio_" + std::to_string(::getpid()) + "_" + name)).string();
}

TEST(AudioClip, LoadsAWavFile)
{
    eng::WavFile w;
    w.sampleRate = 44100;
    w.channels = 2;
    w.samples.assign(44100 * 2, 7);
    const std::string path = tempPath("ok.wav");
    {
        const auto bytes = w.encode();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    std::streamsize(bytes.size()));
    }
    std::string error;
    auto clip = eng::AudioClip::loadWav(path, error);
    std::remove(path.c_str());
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

    const std::string path = tempPath("bad.wav");
    std::ofstream(path, std::ios::binary) << "this is not audio";
    EXPECT_FALSE(eng::AudioClip::loadWav(path, error));
    std::remove(path.c_str());
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("not a WAV file"), std::string::npos) << error;
}

TEST(AudioClip, FromSamplesChecksShape)
{
    struct Case {
        int rate, channels;
        std::size_t count;
        const char* says;
    };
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
