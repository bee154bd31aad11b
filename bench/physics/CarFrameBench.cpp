// One simulated second (60 frames) of the car-among-boxes content, on plain
// Bullet and on our physics, measured in one run. The Ratio benchmark
// alternates the two every iteration and reports ours / reference per
// simulated second; timings on shared machines drift, so only the ratio
// within one run is meaningful.
#include "bench/physics/BareBulletFrame.h"
#include "bench/physics/EngineFrame.h"
#include "bench/physics/SceneFrame.h"
#include "bench/physics/SideBySide.h"

#include <benchmark/benchmark.h>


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

// Both side by side; counters give each side's
// microseconds per frame and ours / reference. Arg 0: the simulation layer
// alone; arg 1: through scene objects, components and the engine's frame.
template <class Ours>
void ratioOf(benchmark::State& state, Ours& ours)
{
    bench::BareBulletFrame ref;
    bench::timeSideBySide(state, ours, ref, kFramesPerSecond);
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
