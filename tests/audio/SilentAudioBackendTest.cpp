/*
 * Checks the backend that plays nothing but still tracks where each voice is in its clip. The
 * fixture gives every test one voice with a one-second clip, and update is the only thing that
 * moves time. Positions are therefore exact enough to compare with small tolerances.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<const eng::AudioClip> oneSecondClip()
{
    std::string error;
    return eng::AudioClip::fromSamples("second", 8000, 1, std::vector<std::int16_t>(8000), error);
}

struct SilentBackend : ::testing::Test {
    eng::SilentAudioBackend backend;
    // Must stay declared after backend, since members are initialised in declaration order and
    // this one calls it.
    eng::SilentAudioBackend::Voice voice = backend.createVoice();
    void SetUp() override { backend.setClip(voice, oneSecondClip()); }
    void run(float seconds, float step = 1.0f / 60.0f)
    {
        // Stopping 1e-6 early keeps rounding in the summed steps from adding one more update.
        for (float t = 0.0f; t < seconds - 1e-6f; t += step) backend.update(step);
    }
};

TEST_F(SilentBackend, OneShotEndsAfterItsLengthOverPitch)
{
    struct Case {
        float pitch, stillPlayingAt, stoppedBy;
    };
    // The clip ends after 1 / pitch seconds: 1 s, 0.5 s and 2 s. Each pair of times brackets that
    // moment, and play starts the finished voice afresh for the next case.
    for (const Case& c : {Case{1.0f, 0.95f, 1.05f}, Case{2.0f, 0.45f, 0.55f}, Case{0.5f, 1.9f, 2.1f}}) {
        SCOPED_TRACE(c.pitch);
        backend.setPitch(voice, c.pitch);
        backend.play(voice);
        run(c.stillPlayingAt);
        EXPECT_TRUE(backend.isPlaying(voice));
        run(c.stoppedBy - c.stillPlayingAt);
        EXPECT_FALSE(backend.isPlaying(voice));
    }
}

TEST_F(SilentBackend, LoopKeepsPlayingAndWraps)
{
    backend.setLoop(voice, true);
    backend.play(voice);
    // A single step may pass the end more than once: 2.5 s wraps twice and leaves 0.5 s.
    backend.update(2.5f);
    EXPECT_TRUE(backend.isPlaying(voice));
    EXPECT_NEAR(backend.position(voice), 0.5, 1e-6);
}

TEST_F(SilentBackend, StopPlayRestartAndClipChange)
{
    backend.play(voice);
    backend.update(0.5f);
    backend.play(voice); // restarts from the beginning
    EXPECT_NEAR(backend.position(voice), 0.0, 1e-9);
    backend.stop(voice);
    EXPECT_FALSE(backend.isPlaying(voice));
    backend.play(voice);
    backend.setClip(voice, oneSecondClip()); // a new clip stops the voice
    EXPECT_FALSE(backend.isPlaying(voice));
    backend.setClip(voice, nullptr);
    backend.play(voice); // nothing to play
    EXPECT_FALSE(backend.isPlaying(voice));
}

TEST_F(SilentBackend, MutedVoiceKeepsTime)
{
    backend.setGain(voice, 0.0f);
    backend.play(voice);
    backend.update(0.5f);
    EXPECT_TRUE(backend.isPlaying(voice));
    backend.update(0.6f);
    EXPECT_FALSE(backend.isPlaying(voice));
}

TEST_F(SilentBackend, DestroyedAndUnknownVoicesAreIgnored)
{
    backend.destroyVoice(voice);
    backend.play(voice);
    backend.setPitch(voice, 2.0f);
    EXPECT_FALSE(backend.isPlaying(voice));
    EXPECT_FALSE(backend.isPlaying(0));
    backend.update(1.0f);
}

} // namespace
