// How the frame grows as a level fills with static boxes: the car-among-boxes
// content through scene objects and the engine's frame, side by side with the
// plain-Bullet reference on the same content, alternating every iteration in
// one process, for N static boxes. A static box should cost nothing per
// frame, so ours should stay flat in N while the reference grows.
// A second family times building and then destroying a world of N boxes.
#include "bench/physics/BareBulletFrame.h"
#include "bench/physics/SceneFrame.h"
#include "bench/physics/SideBySide.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr long kFramesPerIteration = 60;

void BM_StaticBoxesRatio(benchmark::State& state)
{
    const int boxes = static_cast<int>(state.range(0));
    bench::SceneFrame ours(boxes);
    bench::BareBulletFrame ref(boxes);
    bench::timeSideBySide(state, ours, ref, kFramesPerIteration);
}

// Building, one frame, and tearing down (the destructor) of a world of N boxes;
// the teardown is timed on its own.
void BM_WorldTeardown(benchmark::State& state)
{
    const int boxes = static_cast<int>(state.range(0));
    double teardown = 0.0;
    long runs = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto world = std::make_unique<bench::SceneFrame>(boxes);
        bench::FrameTotals totals;
        world->runFrames(1, totals);
        const auto t0 = Clock::now();
        world.reset();
        teardown += std::chrono::duration<double>(Clock::now() - t0).count();
        ++runs;
    }
    state.counters["teardown_ms"] = teardown * 1e3 / static_cast<double>(runs);
    state.counters["teardown_us_per_box"] = boxes ? teardown * 1e6 / static_cast<double>(runs) / boxes : 0.0;
}

} // namespace

BENCHMARK(BM_StaticBoxesRatio)
    ->ArgName("boxes")
    ->Arg(0)
    ->Arg(60)
    ->Arg(240)
    ->Arg(960)
    ->Arg(3840)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_WorldTeardown)->ArgName("boxes")->Arg(960)->Arg(3840)->Arg(15360)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
