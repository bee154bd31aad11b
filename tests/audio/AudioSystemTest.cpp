#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

std::shared_ptr<const eng::AudioClip> clip(int frames)
{
    std::string error;
    return eng::AudioClip::fromSamples("c", 8000, 1, std::vector<std::int16_t>(std::size_t(frames)), error);
}

TEST(AudioSystem, StartsSilentAndKeepsPlayingState)
{
    eng::AudioSystem audio;
    EXPECT_STREQ(audio.backend().name(), "silent");
    const auto v = audio.createVoice();
    audio.setClip(v, clip(8000));
    audio.play(v);
    EXPECT_TRUE(audio.isPlaying(v));
    audio.advance(1.1f);
    EXPECT_FALSE(audio.isPlaying(v));
}

TEST(AudioSystem, NewBackendKeepsVoiceSettings)
{
    eng::AudioSystem audio;
    const auto v = audio.createVoice();
    audio.setClip(v, clip(8000));
    audio.setLoop(v, true);
    audio.setPitch(v, 2.0f);
    audio.play(v);

    auto fresh = std::make_unique<eng::SilentAudioBackend>();
    eng::SilentAudioBackend& next = *fresh;
    audio.setBackend(std::move(fresh));
    EXPECT_FALSE(audio.isPlaying(v)); // stopped by the change
    audio.play(v);
    audio.advance(0.75f);
    EXPECT_TRUE(audio.isPlaying(v)); // still looping
    // Pitch 2 carried over: 0.75 s of time is 1.5 s of clip, wrapped to 0.5.
    EXPECT_NEAR(next.position(1), 0.5, 1e-6);
}

TEST(AudioSystem, ClipsLoadOnceAndBadOnesLogOnce)
{
    eng::AudioSystem audio;
    audio.setClipRoot(CLEARANCE_ASSETS_DIR);
    auto hum = audio.clip("sounds/engine_hum.wav");
    ASSERT_TRUE(hum);
    EXPECT_EQ(audio.clip("sounds/engine_hum.wav"), hum);

    eng::Log::startCapture();
    EXPECT_FALSE(audio.clip("sounds/missing.wav"));
    EXPECT_FALSE(audio.clip("sounds/missing.wav"));
    const auto lines = eng::Log::stopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sounds/missing.wav"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("stay silent"), std::string::npos) << lines[0];
}

TEST(AudioSystem, PreloadReadsTheSoundFolderOnce)
{
    eng::AudioSystem audio;
    audio.setClipRoot(CLEARANCE_ASSETS_DIR);
    EXPECT_EQ(audio.preloadClips("sounds"), 5);
    auto hum = audio.clip("sounds/engine_hum.wav");
    ASSERT_TRUE(hum);
    audio.setClipRoot("/nonexistent"); // no file is read again
    EXPECT_EQ(audio.clip("sounds/engine_hum.wav"), hum);

    const testsupport::TempDir tmp("clearance-preload");
    const std::filesystem::path& dir = tmp.path();
    std::filesystem::create_directories(dir / "sounds");
    std::ofstream(dir / "sounds" / "broken.wav") << "RIFF";
    std::ofstream(dir / "sounds" / "notes.txt") << "not a sound";
    audio.setClipRoot(dir.string());
    eng::Log::startCapture();
    EXPECT_EQ(audio.preloadClips("sounds"), 0);
    EXPECT_EQ(audio.preloadClips("missing"), 0);
    const auto lines = eng::Log::stopCapture();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("preloading: sound file"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("broken.wav"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("cannot be read"), std::string::npos) << lines[1];
}

} // namespace
