// One simulated second (60 frames) of the car-among-boxes content, on plain
// Bullet and on our physics, measured in one run. The Ratio benchmark
// alternates the two every iteration and reports ours / reference per
// simulated second; timings on shared machines drift, so only the ratio
// within one run is meaningful.
#include "bench/physics/BareBulletFrame.h"
#include "bench/physics/EngineFrame.h"
#include "bench/physics/SceneFrame.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr long kFramesPerSecond = 60;

void BM_ReferenceSecond(benchmark::State& state)
{
    bench::BareBulletFrame frame;
    bench::FrameTotals totals;
    for (auto _ : state) frame.runFrames(kFramesPerSecond, totals);
    state.counters["rays_per_frame"] = static_cast<double>(totals.rays) / static_cast<double>(totals.frames);
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(totals.frames),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                        benchmark::Counter::kIs1000);
}

void BM_OursSecond(benchmark::State& state)
{
    bench::EngineFrame frame(60, state.range(0) != 0);
    bench::FrameTotals totals;
    for (auto _ : state) frame.runFrames(kFramesPerSecond, totals);
    state.counters["rays_per_frame"] = static_cast<double>(totals.rays) / static_cast<double>(totals.frames);
    state.counters["hit_share"] = static_cast<double>(totals.hits) / static_cast<double>(totals.rays);
}

// Both in one loop, alternating which goes first; counters give each side's
// microseconds per frame and ours / reference. Arg 0: the simulation layer
// alone; arg 1: through scene objects, components and the engine's frame.
template <class Ours>
void ratioOf(benchmark::State& state, Ours& ours)
{
    bench::BareBulletFrame ref;
    bench::FrameTotals refTotals, ourTotals;
    double refSeconds = 0.0, ourSeconds = 0.0;
    bool oursFirst = false;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            const bool runOurs = (pass == 0) == oursFirst;
            const auto t0 = Clock::now();
            if (runOurs) ours.runFrames(kFramesPerSecond, ourTotals);
            else ref.runFrames(kFramesPerSecond, refTotals);
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            (runOurs ? ourSeconds : refSeconds) += s;
        }
        oursFirst = !oursFirst;
    }
    const double refUs = refSeconds * 1e6 / static_cast<double>(refTotals.frames);
    const double ourUs = ourSeconds * 1e6 / static_cast<double>(ourTotals.frames);
    state.counters["ref_us_per_frame"] = refUs;
    state.counters["ours_us_per_frame"] = ourUs;
    state.counters["ratio"] = ourUs / refUs;
    state.counters["ours_hit_share"] = static_cast<double>(ourTotals.hits) / static_cast<double>(ourTotals.rays);
    state.counters["ref_hit_share"] = static_cast<double>(refTotals.hits) / static_cast<double>(refTotals.rays);
}

void BM_RatioOursToReference(benchmark::State& state)
{
    if (state.range(0) == 0) {
        bench::EngineFrame ours(60, true);
        ratioOf(state, ours);
    } else {
        bench::SceneFrame ours(60);
        ratioOf(state, ours);
    }
}

void BM_SceneSecond(benchmark::State& state)
{
    bench::SceneFrame frame(60);
    bench::FrameTotals totals;
    for (auto _ : state) frame.runFrames(kFramesPerSecond, totals);
    state.counters["rays_per_frame"] = static_cast<double>(totals.rays) / static_cast<double>(totals.frames);
}

} // namespace

BENCHMARK(BM_ReferenceSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursSecond)->Arg(1)->Arg(0)->ArgName("batched")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RatioOursToReference)->Arg(0)->Arg(1)->ArgName("components")->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
