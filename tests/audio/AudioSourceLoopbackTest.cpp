// What the sources sound like through OpenAL Soft's loopback device.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Used both to open the loopback device and to turn frame numbers into seconds in listen(); if the
// two differed, measured pitches would be off by their ratio.
constexpr int kRate = 48000;

// Makes one second of tone, so a whole number of hertz fits whole cycles and the clip loops
// without a click that could upset the crossing count. The peak of 12000 is well inside the 16-bit
// range.
std::shared_ptr<const eng::AudioClip> sine(double hz)
{
    std::vector<std::int16_t> s(44100);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::int16_t(std::lround(12000.0 * std::sin(2.0 * 3.14159265358979 * hz * double(i) / 44100.0)));
    std::string error;
    return eng::AudioClip::fromSamples("sine", 44100, 1, std::move(s), error);
}

// Runs an engine whose audio goes to a loopback device, so that tests can pull the mixed sound as
// numbers. source() adds a looping tone that stays silent until play(), and listen() renders the
// next stretch of time and measures it.
struct HeardFixture : ::testing::Test {
    eng::Engine engine;
    eng::OpenAlAudioBackend* loopback = nullptr; // owned by the audio system

    void SetUp() override
    {
        std::string error;
        auto backend = eng::OpenAlAudioBackend::openLoopback(kRate, error);
        ASSERT_TRUE(backend) << error;
        // The plain pointer has to be taken before the move below empties the unique owner.
        loopback = backend.get();
        engine.module<eng::AudioSystem>().setBackend(std::move(backend));
        // An empty scene must be in place before source() can create objects in it.
        engine.scenes().swapIn(eng::SceneLoader::parseScene("empty.json", R"({"objects": []})", 0));
    }
    eng::AudioSource& source(const char* name, double hz)
    {
        eng::SceneObject& o = engine.scenes().createObject(name);
        auto& s = o.addComponent<eng::AudioSource>();
        s.setClip(sine(hz));
        s.setLoop(true);
        return s;
    }
    // Rising zero crossings per second of the left channel, and its RMS.
    std::pair<double, double> listen(double seconds)
    {
        // Two floats per frame for left and right: 0.5 seconds is 24000 frames and 48000 values.
        std::vector<float> out(std::size_t(seconds * kRate) * 2);
        loopback->render(out);
        double first = -1, last = -1, sum = 0;
        int n = 0;
        for (std::size_t i = 1; i < out.size() / 2; ++i) {
            const float a = out[2 * (i - 1)], b = out[2 * i];
            sum += double(b) * b;
            if (a < 0.0f && b >= 0.0f) {
                // Places the crossing between the two samples by a straight line: a = -0.25 and b
                // = 0.75 give 0.25 of a frame after sample i - 1. Whole frames alone would make
                // the timing coarser.
                const double t = (double(i - 1) + double(a / (a - b))) / kRate;
                if (first < 0) first = t;
                last = t;
                ++n;
            }
        }
        // n crossings enclose n - 1 periods: three at 0, 0.01 and 0.02 seconds give 2 / 0.02 = 100
        // Hz. Fewer than two give 0 and avoid dividing by zero.
        return {n > 1 ? (n - 1) / (last - first) : 0.0, std::sqrt(sum / double(out.size() / 2))};
    }
};

TEST_F(HeardFixture, PitchOfTheSourceScalesTheTone)
{
    eng::AudioSource& s = source("Engine", 440.0);
    s.setPitch(1.3f);
    s.play();
    // Renders 20 ms and drops the result, so the start of the sound does not blur the measurement;
    // the same is done after each later change.
    listen(0.02);
    // 1.3 * 440 is 572 Hz, with 3 Hz allowed for measuring error.
    EXPECT_NEAR(listen(0.5).first, 1.3 * 440.0, 3.0);
    s.setPitch(0.9f); // the ramp changes a playing source
    listen(0.02);
    EXPECT_NEAR(listen(0.5).first, 0.9 * 440.0, 3.0);
}

TEST_F(HeardFixture, OnlyEnabledUnmutedSourcesAreHeard)
{
    eng::AudioSource& heard = source("Heard", 300.0);
    eng::AudioSource& muted = source("Muted", 700.0);
    eng::AudioSource& disabled = source("Disabled", 1100.0);
    muted.setMute(true);
    disabled.setEnabled(false);
    // play() is called on all three, so silence from the last two comes from mute and disable and
    // not from never being started.
    for (auto* s : {&heard, &muted, &disabled}) s->play();
    listen(0.02);
    const auto [hz, rms] = listen(0.5);
    EXPECT_NEAR(hz, 300.0, 2.0); // a single clean tone: the others add nothing
    EXPECT_GT(rms, 0.05);

    heard.setMute(true);
    listen(0.02);
    // The first source is now muted as well, so the level must fall to almost nothing.
    EXPECT_LT(listen(0.2).second, 1e-4);
    // Mute silences a source that goes on playing, while a disabled one does not play at all.
    EXPECT_TRUE(muted.isPlaying());
    EXPECT_FALSE(disabled.isPlaying());

    // Unmuting a source that played on silently makes it heard again at once.
    muted.setMute(false);
    listen(0.02);
    EXPECT_NEAR(listen(0.5).first, 700.0, 3.0);
}

} // namespace
