/*
 * Drives AudioSystem through voices, clips and backend swaps, with time moved on by hand so that
 * no test waits or needs a sound card. Clips come from zeroed samples, from the assets directory
 * or from WAV files written to a temporary folder. Log capture wraps the calls that may complain,
 * and the number of lines matters as much as their text. SampleBackend asks for samples as a
 * device would, so running similar steps on it and on the silent backend shows when a clip is
 * decoded.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

// The rate is 8000 Hz, so clip(8000) lasts exactly one second. The samples are all zero, as only
// the length matters here.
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
    // 1.1 s is past the end of the one-second clip by enough that float rounding cannot decide the
    // result.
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
    // The reference is taken before the move, because fresh is null afterwards. The object itself
    // stays where it is, so next remains valid while audio owns it.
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
    // Comparing shared pointers compares addresses, so a second load with equal contents would
    // fail here.
    EXPECT_EQ(audio.clip("sounds/engine_hum.wav"), hum);

    eng::Log::startCapture();
    EXPECT_FALSE(audio.clip("sounds/missing.wav"));
    // The second request must fail again yet add no log line, so the failure has to be remembered
    // under that name.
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
    // With the root pointing nowhere, a hit can only come from clips already held. They are found
    // by their relative name and survive the change of root.
    audio.setClipRoot("/nonexistent"); // no file is read again
    EXPECT_EQ(audio.clip("sounds/engine_hum.wav"), hum);

    const testsupport::TempDir tmp("clearance-preload");
    const std::filesystem::path& dir = tmp.path();
    std::filesystem::create_directories(dir / "sounds");
    // Four bytes are too few for a WAV header, so this file is reported and not counted. The text
    // file next to it is neither counted nor reported.
    std::ofstream(dir / "sounds" / "broken.wav") << "RIFF";
    std::ofstream(dir / "sounds" / "notes.txt") << "not a sound";
    audio.setClipRoot(dir.string());
    eng::Log::startCapture();
    EXPECT_EQ(audio.preloadClips("sounds"), 0);
    EXPECT_EQ(audio.preloadClips("missing"), 0);
    const auto lines = eng::Log::stopCapture();
    // One line for broken.wav, then one for the missing folder, in the order of the two calls.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("preloading: sound file"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("broken.wav"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("cannot be read"), std::string::npos) << lines[1];
}

// Keeps time like the silent backend but, like a device, takes samples.
class SampleBackend : public eng::SilentAudioBackend {
public:
    // This is the only difference from the base class. It makes AudioSystem have a clip decoded
    // when a voice receives it.
    bool needsSamples() const override { return true; }
};

// Sound folders in a temporary directory, removed afterwards.
class ClipFolder : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir / "sounds"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        // The stream is a temporary, so it is flushed and closed at the end of the statement,
        // before a test reads the file.
        std::ofstream(dir / "sounds" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // As many frames as the rate makes one second at any rate. The constant 100 lets a test
    // recognise a decoded sample.
    static eng::WavFile tone(int rate)
    {
        eng::WavFile w;
        w.sampleRate = rate;
        w.channels = 1;
        w.samples.assign(std::size_t(rate), 100);
        return w;
    }
    // The process id keeps test processes running side by side out of each other's files. Tests in
    // one process share the path and rely on TearDown to empty it.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("clearance_clips_" + std::to_string(::getpid()));
};

TEST_F(ClipFolder, ASilentRunDecodesNothing)
{
    write("one.wav", tone(8000).encode());
    eng::AudioSystem audio;
    audio.setClipRoot(dir.string());
    EXPECT_EQ(audio.preloadClips("sounds"), 1);
    const auto one = audio.clip("sounds/one.wav");
    ASSERT_TRUE(one);
    EXPECT_FALSE(one->decoded()) << "preloading reads headers only";
    const auto v = audio.createVoice();
    audio.setClip(v, one);
    audio.play(v);
    audio.advance(0.5f);
    EXPECT_TRUE(audio.isPlaying(v)) << "the length comes from the header";
    audio.advance(0.6f);
    EXPECT_FALSE(audio.isPlaying(v));
    EXPECT_FALSE(one->decoded()) << "the silent backend plays by length";
}

TEST_F(ClipFolder, ADeviceDecodesOnFirstPlayOnce)
{
    write("one.wav", tone(8000).encode());
    eng::AudioSystem audio;
    audio.setClipRoot(dir.string());
    audio.setBackend(std::make_unique<SampleBackend>());
    const auto one = audio.clip("sounds/one.wav");
    ASSERT_TRUE(one);
    EXPECT_FALSE(one->decoded());
    const auto v = audio.createVoice();
    audio.setClip(v, one);
    // Decoding has happened in setClip already, before any call to play.
    ASSERT_TRUE(one->decoded());
    EXPECT_EQ(one->samples().size(), 8000u);
    EXPECT_EQ(one->samples()[0], 100);
    // The buffer's address is kept because equal contents would not reveal a second decode.
    const auto* first = one->samples().data();
    audio.setClip(audio.createVoice(), one);
    EXPECT_EQ(one->samples().data(), first) << "decoded once, shared";
}

TEST_F(ClipFolder, AClipThatFailsToDecodeIsReportedOnceAtFirstPlay)
{
    // Two 'fmt ' chunks that disagree: each passes the header checks (the
    // last one counts), but the decoder takes the first.
    std::vector<std::uint8_t> b = tone(8000).encode();
    // Bytes 12 to 35 are the whole chunk: an 8-byte chunk header and a 16-byte body.
    const std::vector<std::uint8_t> fmt(b.begin() + 12, b.begin() + 36);
    b.insert(b.begin() + 12, fmt.begin(), fmt.end());
    // The second chunk starts at 36 and its rate at 48, low byte first. Changing byte 49 turns
    // 0x1F40 into 0x2240.
    b[12 + 24 + 13] = 0x22; // the second one's rate: 8000 -> 8768 Hz
    write("odd.wav", b);

    eng::AudioSystem audio;
    audio.setClipRoot(dir.string());
    eng::Log::startCapture();
    EXPECT_EQ(audio.preloadClips("sounds"), 1);
    EXPECT_TRUE(eng::Log::stopCapture().empty());
    const auto odd = audio.clip("sounds/odd.wav");
    ASSERT_TRUE(odd);

    audio.setBackend(std::make_unique<SampleBackend>());
    eng::Log::startCapture();
    const auto v = audio.createVoice();
    audio.setClip(v, odd);
    audio.play(v);
    EXPECT_FALSE(audio.isPlaying(v)) << "the voice has no clip";
    audio.setClip(audio.createVoice(), odd);
    // The third occasion to decode the clip, after two voices were given it. All three together
    // may log just one line.
    audio.setBackend(std::make_unique<SampleBackend>());
    const auto lines = eng::Log::stopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sound file '" + (dir / "sounds" / "odd.wav").string() + "' cannot be decoded"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("stay silent"), std::string::npos) << lines[0];
    EXPECT_TRUE(odd->samples().empty());
}

} // namespace
