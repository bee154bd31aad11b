#pragma once
// Times our frame and the reference's in alternating passes of one iteration,
// so drift on a shared machine falls on both, and reports each one's cost per
// frame, their ratio and their ray hit shares as counters.
#include "bench/physics/FrameContent.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

template <class Ours, class Ref>
void timeSideBySide(benchmark::State& state, Ours& ours, Ref& ref, long framesPerPass)
{
    FrameTotals ourTotals, refTotals;
    double ourSeconds = 0.0, refSeconds = 0.0;
    bool oursFirst = false;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            const bool runOurs = (pass == 0) == oursFirst;
            const auto t0 = Clock::now();
            if (runOurs) ours.runFrames(framesPerPass, ourTotals);
            else ref.runFrames(framesPerPass, refTotals);
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            (runOurs ? ourSeconds : refSeconds) += s;
        }
        oursFirst = !oursFirst;
    }
    const double ourUs = ourSeconds * 1e6 / static_cast<double>(ourTotals.frames);
    const double refUs = refSeconds * 1e6 / static_cast<double>(refTotals.frames);
    state.counters["ours_us_per_frame"] = ourUs;
    state.counters["ref_us_per_frame"] = refUs;
    state.counters["ratio"] = ourUs / refUs;
    state.counters["ours_hit_share"] = static_cast<double>(ourTotals.hits) / static_cast<double>(ourTotals.rays);
    state.counters["ref_hit_share"] = static_cast<double>(refTotals.hits) / static_cast<double>(refTotals.rays);
}

} // namespace bench
