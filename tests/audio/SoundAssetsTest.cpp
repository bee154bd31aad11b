// The committed sounds under assets/sounds are what tools/synth makes.
#include "engine/audio/AudioClip.h"
#include "tools/synth/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

TEST(SoundAssets, CommittedFilesMatchTheSynthesisTool)
{
    for (const auto& sound : tools::SoundSynth::all()) {
        SCOPED_TRACE(sound.file);
        std::string error;
        auto committed = eng::AudioClip::loadWav(std::string(CLEARANCE_ASSETS_DIR) + "/sounds/" + sound.file, error);
        ASSERT_TRUE(committed) << error << " (run the 'sounds' target and commit assets/sounds)";
        const eng::WavFile made = sound.make();
        ASSERT_EQ(committed->sampleRate(), made.sampleRate);
        ASSERT_EQ(committed->channels(), made.channels);
        ASSERT_EQ(committed->samples().size(), made.samples.size());
        // A last-bit difference from another maths library is not a change of sound.
        int worst = 0;
        for (std::size_t i = 0; i < made.samples.size(); ++i)
            worst = std::max(worst, std::abs(int(committed->samples()[i]) - int(made.samples[i])));
        EXPECT_LE(worst, 2) << "tools/synth changed; run the 'sounds' target and commit assets/sounds";
    }
}

TEST(SoundAssets, LoopsJoinWithoutAClick)
{
    for (const auto& sound : tools::SoundSynth::all()) {
        if (!sound.loops) continue;
        SCOPED_TRACE(sound.file);
        const eng::WavFile w = sound.make();
        // The step across the join is no bigger than the largest step inside the sound.
        int largestStep = 0;
        for (std::size_t i = 1; i < w.samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(w.samples[i] - w.samples[i - 1]));
        const int join = std::abs(w.samples.front() - w.samples.back());
        EXPECT_LE(join, largestStep);
    }
}

TEST(SoundAssets, OneShotsEndQuiet)
{
    for (const auto& sound : tools::SoundSynth::all()) {
        if (sound.loops) continue;
        SCOPED_TRACE(sound.file);
        const eng::WavFile w = sound.make();
        EXPECT_LE(std::abs(w.samples.back()), 200);
        EXPECT_GT(w.samples.size(), std::size_t(w.sampleRate / 50)); // longer than 20 ms
    }
}

} // namespace
