// OpenAL Soft's loopback device mixes into memory, so what the voices play can
// be measured without a sound card.
#include "engine/audio/OpenAlAudioBackend.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kRate = 48000;

// Makes a mono sine at about half of 16-bit full scale. The default rate differs from kRate, so
// the mixer has to resample, as the measurements expect.
std::shared_ptr<const eng::AudioClip> sine(double hz, double seconds, int rate = 44100)
{
    std::vector<std::int16_t> s(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::int16_t(std::lround(16000.0 * std::sin(2.0 * 3.14159265358979 * hz * double(i) / rate)));
    std::string error;
    return eng::AudioClip::fromSamples("sine", rate, 1, std::move(s), error);
}

// Frequency of the left channel from its rising zero crossings, interpolated
// between samples; the first 10 ms are skipped (resampler start-up).
double measuredHz(const std::vector<float>& stereo)
{
    // Negative means no crossing seen yet; real times start near 0.01 s.
    double first = -1.0, last = -1.0;
    int crossings = 0;
    const std::size_t frames = stereo.size() / 2;
    for (std::size_t i = kRate / 100; i < frames; ++i) {
        const float a = stereo[2 * (i - 1)], b = stereo[2 * i];
        if (a < 0.0f && b >= 0.0f) {
            // The crossing lies a / (a - b) of a frame after i - 1: with a = -0.1 and b = 0.3 that
            // is 0.25.
            const double t = (double(i - 1) + double(a / (a - b))) / kRate;
            if (first < 0.0) first = t;
            last = t;
            ++crossings;
        }
    }
    // N crossings enclose N - 1 periods, so 5 crossings spread over 0.01 s give 400 Hz. Fewer than
    // two give 0 rather than a division by zero.
    return crossings > 1 ? (crossings - 1) / (last - first) : 0.0;
}

// Takes both channels together. The size is the divisor, so x must not be empty.
double rms(const std::vector<float>& x)
{
    double s = 0.0;
    for (float v : x) s += double(v) * v;
    return std::sqrt(s / double(x.size()));
}

struct Loopback : ::testing::Test {
    std::unique_ptr<eng::OpenAlAudioBackend> backend;
    void SetUp() override
    {
        std::string error;
        backend = eng::OpenAlAudioBackend::openLoopback(kRate, error);
        // A fatal failure in SetUp keeps the test body from running, so tests can use backend
        // without checking it.
        ASSERT_TRUE(backend) << error;
    }
    // Mixing goes on from where the previous call stopped, so rendering is how time passes in
    // these tests. Each frame is two interleaved floats, left then right.
    std::vector<float> render(double seconds)
    {
        std::vector<float> out(std::size_t(seconds * kRate) * 2);
        EXPECT_TRUE(backend->render(out));
        return out;
    }
};

TEST_F(Loopback, PitchScalesFrequency)
{
    // Two seconds outlast each render: at pitch 1.3, half a second of output uses 0.65 s of clip.
    const auto clip = sine(440.0, 2.0);
    for (float pitch : {1.0f, 0.9f, 1.3f}) {
        SCOPED_TRACE(pitch);
        const auto v = backend->createVoice();
        backend->setClip(v, clip);
        backend->setPitch(v, pitch);
        backend->play(v);
        const double hz = measuredHz(render(0.5));
        EXPECT_NEAR(hz / 440.0, pitch, 0.005 * pitch) << hz << " Hz";
        // Without this the voice would still sound in the next round and spoil its zero crossings.
        backend->destroyVoice(v);
    }
}

TEST_F(Loopback, PitchChangesWhilePlaying)
{
    const auto v = backend->createVoice();
    backend->setClip(v, sine(440.0, 1.0));
    backend->setLoop(v, true);
    backend->play(v);
    render(0.2);
    backend->setPitch(v, 1.3f);
    render(0.02); // let the change settle
    // 440 Hz times 1.3 is 572 Hz.
    EXPECT_NEAR(measuredHz(render(0.5)), 572.0, 3.0);
}

TEST_F(Loopback, GainZeroIsSilentButKeepsPlaying)
{
    const auto loud = backend->createVoice();
    backend->setClip(loud, sine(440.0, 1.0));
    backend->play(loud);
    EXPECT_GT(rms(render(0.2)), 0.1);
    backend->setGain(loud, 0.0f);
    render(0.02);
    EXPECT_LT(rms(render(0.2)), 1e-4);
    // Only 0.42 s of the one-second clip has been rendered, so the voice cannot have ended by
    // itself.
    EXPECT_TRUE(backend->isPlaying(loud));
}

TEST_F(Loopback, OneShotEndsAndLoopGoesOn)
{
    const auto clip = sine(440.0, 0.25);
    const auto once = backend->createVoice();
    const auto looped = backend->createVoice();
    for (auto v : {once, looped}) backend->setClip(v, clip);
    backend->setLoop(looped, true);
    backend->play(once);
    backend->play(looped);
    render(0.5);
    EXPECT_FALSE(backend->isPlaying(once));
    EXPECT_TRUE(backend->isPlaying(looped));
    // A quarter second holds exactly 110 cycles of 440 Hz, so the wrap adds no phase jump that
    // would shift the measurement.
    EXPECT_NEAR(measuredHz(render(0.5)), 440.0, 2.0);
    backend->stop(looped);
    EXPECT_FALSE(backend->isPlaying(looped));
    EXPECT_LT(rms(render(0.1)), 1e-4);
}

TEST_F(Loopback, ClipsAreSharedAndReleased)
{
    const auto clip = sine(220.0, 0.5);
    std::vector<eng::AudioBackend::Voice> voices;
    for (int i = 0; i < 8; ++i) {
        voices.push_back(backend->createVoice());
        backend->setClip(voices.back(), clip);
    }
    for (auto v : voices) backend->destroyVoice(v);
    // Only our reference is left once every voice has let go of it.
    EXPECT_EQ(clip.use_count(), 1);
}

} // namespace
