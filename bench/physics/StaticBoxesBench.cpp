// How the frame grows as a level fills with static boxes: the car-among-boxes
// content through scene objects and the engine's frame, side by side with the
// plain-Bullet reference on the same content, for N static boxes, alternating
// passes in one process. Figures are medians of the passes (a shared machine's
// spikes fall out); a table of all N follows the benchmark output, with each
// program's growth from its own figure at 0 boxes (run the 0 row with the rest).
// A static box should cost next to nothing per frame, so ours should stay flat
// in N while the reference grows.
// A second family times building and then destroying a world of N boxes.
#include "bench/physics/BareBulletFrame.h"
#include "bench/physics/SceneFrame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr long kFramesPerPass = 60;

double median(std::vector<double> v)
{
    if (v.empty()) return 0.0;
    const std::size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
    return v[mid];
}

struct Row {
    double ours = 0, ref = 0;  // us per frame, medians
};
std::map<int, Row>& table()
{
    static std::map<int, Row> rows;
    return rows;
}

// One pass of a frame: its microseconds per frame.
template <class Frame>
double pass(Frame& f, bench::FrameTotals& totals)
{
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    f.runFrames(kFramesPerPass, totals);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kFramesPerPass;
}

void BM_StaticBoxesRatio(benchmark::State& state)
{
    const int boxes = static_cast<int>(state.range(0));
    bench::SceneFrame ours(boxes);  // one engine at a time: the 0-box figure is the 0 row's
    bench::BareBulletFrame ref(boxes);
    bench::FrameTotals oursTotals, refTotals;
    std::vector<double> o, r;
    bool oursFirst = false;
    for (auto _ : state) {
        // The order turns every iteration, so neither always follows the other.
        if (oursFirst) o.push_back(pass(ours, oursTotals));
        r.push_back(pass(ref, refTotals));
        if (!oursFirst) o.push_back(pass(ours, oursTotals));
        oursFirst = !oursFirst;
    }
    const Row row{median(o), median(r)};
    table()[boxes] = row;
    state.counters["ours_us_per_frame"] = row.ours;
    state.counters["ref_us_per_frame"] = row.ref;
    state.counters["ratio"] = row.ours / row.ref;
    if (auto zero = table().find(0); zero != table().end() && boxes > 0) {
        state.counters["ours_growth"] = row.ours / zero->second.ours;
        state.counters["ref_growth"] = row.ref / zero->second.ref;
    }
    state.counters["ours_hit_share"] = static_cast<double>(oursTotals.hits) / static_cast<double>(oursTotals.rays);
    state.counters["ref_hit_share"] = static_cast<double>(refTotals.hits) / static_cast<double>(refTotals.rays);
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
    ->Arg(15360)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_WorldTeardown)->ArgName("boxes")->Arg(960)->Arg(3840)->Arg(15360)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (table().empty()) return 0;
    // Growth: the frame with N boxes over the same program's frame with none.
    const auto zero = table().find(0);
    std::printf("\n%8s %12s %12s %8s %12s %12s\n", "boxes", "ours us", "ref us", "ratio", "ours growth",
                "ref growth");
    for (const auto& [n, row] : table()) {
        std::printf("%8d %12.1f %12.1f %8.3f", n, row.ours, row.ref, row.ours / row.ref);
        if (zero != table().end())
            std::printf(" %12.2f %12.2f", row.ours / zero->second.ours, row.ref / zero->second.ref);
        std::printf("\n");
    }
    return 0;
}
