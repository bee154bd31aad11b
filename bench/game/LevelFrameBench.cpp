// The game's content under load, headless:
// - BM_PeakMemory: the process's peak resident memory after visiting the
//   menu, the garage and the driving scene (runs first, before the others grow it).
// - BM_LevelFrameVsAnchor/level:N: the whole driving frame on level N (every
//   component, four probing wheels, physics at 50 Hz) replaying that level's
//   shipped win, and in the same iteration the bare-Bullet anchor program at
//   the same number of obstacles for the same simulated time; the counters
//   give both per-frame times and their ratio. The anchor is $CLEARANCE_ANCHOR, else
//   the shared anchors folder beside the checkout.
// - BM_DrivingSceneReload: a restart: the driving scene loaded again and run
//   until the level's final layout instance stands (three frames).
#include "tools/layouts/TestDrive.h"

#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Preferences.h"
#include "game/GameClasses.h"
#include "game/run/LevelManagar.h"

#include "HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
constexpr int kLevelIndex = 10;
const std::string kLayout = "layouts/level11.json";

std::string readFile(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

double peakMiB()
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

std::string anchorPath()
{
    if (const char* e = std::getenv("CLEARANCE_ANCHOR")) return e;
    for (const fs::path& p : {fs::path(CLEARANCE_SOURCE) / ".." / "shared" / "anchors" / "bare-bullet" / "run",
                             fs::path(CLEARANCE_SOURCE) / ".." / ".." / "shared" / "anchors" / "bare-bullet" / "run"})
        if (fs::exists(p)) return fs::weakly_canonical(p).string();
    return {};
}

std::string layoutOf(int level) { return fmt::format("layouts/level{:02d}.json", level); }

// Obstacles as the anchor counts them: the layout's solid colliders but its ground.
int obstacleCount(const std::string& layout)
{
    layouts::TestDrive drive(CLEARANCE_ASSETS, layout);
    eng::SceneObject* t = drive.engine().scenes().templateObject(layout);
    std::vector<eng::Collider*> colliders;
    t->getComponentsInChildren(colliders, true);
    int n = 0;
    for (const eng::Collider* c : colliders)
        if (!c->isTrigger && c->object().name() != "Ground") ++n;
    return n;
}

void BM_PeakMemory(benchmark::State& state)
{
    for (auto _ : state) {
        eng::Engine engine(CLEARANCE_ASSETS);
        bench::setUpHeadlessGame(engine);
        for (int scene : {0, 1, 2}) {
            if (!engine.scenes().loadNow(scene)) state.SkipWithError("a scene did not load");
            for (int i = 0; i < 120; ++i) engine.runFrame(1.0f / 60.0f);
        }
    }
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LevelFrameVsAnchor(benchmark::State& state)
{
    eng::Log::setStdout(false);
    const std::string anchor = anchorPath();
    if (anchor.empty()) {
        state.SkipWithError("no bare-bullet anchor (set CLEARANCE_ANCHOR)");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    const std::string layout = layoutOf(level);
    const int obstacles = obstacleCount(layout);
    const std::string win = readFile(fs::path(CLEARANCE_FIXTURES) / "wins" / fmt::format("level{:02d}.txt", level));
    double oursUs = 0, anchorUs = 0;
    long oursFrames = 0, anchorFrames = 0;
    for (auto _ : state) {
        auto drive = std::make_unique<layouts::TestDrive>(CLEARANCE_ASSETS, layout, eng::InputScript::parse(win, "win"));
        for (int i = 0; i < 30; ++i) drive->step();  // the layout stands, the car settles
        const auto t0 = std::chrono::steady_clock::now();
        int frames = 0;
        const layouts::TestDrive::Outcome o = drive->run(60 * 60, &frames);
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        frames -= 30;
        if (o != layouts::TestDrive::Outcome::Victory) state.SkipWithError("the level's win did not replay");
        drive.reset();
        oursUs += us;
        oursFrames += frames;
        // The anchor for the same simulated time, timed by itself (its loop only).
        const std::string cmd = fmt::format("'{}' {:.3f} --obstacles {} 2>&1", anchor, frames / 60.0, obstacles);
        FILE* p = ::popen(cmd.c_str(), "r");
        double perFrame = 0;
        char line[512];
        while (p && std::fgets(line, sizeof line, p))
            if (std::sscanf(line, "loop_wall_us_per_frame=%lf", &perFrame) == 1) {
            }
        if (p) ::pclose(p);
        if (perFrame <= 0) {
            state.SkipWithError("the anchor printed no loop_wall_us_per_frame");
            return;
        }
        anchorUs += perFrame * frames;
        anchorFrames += frames;
        state.SetIterationTime(us / 1e6);
    }
    state.counters["obstacles"] = obstacles;
    state.counters["ours_us_per_frame"] = oursUs / double(oursFrames);
    state.counters["anchor_us_per_frame"] = anchorUs / double(anchorFrames);
    state.counters["ratio"] = (oursUs / double(oursFrames)) / (anchorUs / double(anchorFrames));
}
BENCHMARK(BM_LevelFrameVsAnchor)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(10)
    ->Arg(11)
    ->Arg(20)
    ->Arg(40)
    ->UseManualTime()
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

void BM_DrivingSceneReload(benchmark::State& state)
{
    eng::Log::setStdout(false);
    layouts::TestDrive drive(CLEARANCE_ASSETS, kLayout);
    for (int i = 0; i < 60; ++i) drive.step();
    eng::Engine& engine = drive.engine();
    for (auto _ : state) {
        if (!engine.scenes().loadNow(2)) state.SkipWithError("the driving scene did not reload");
        for (int i = 0; i < 3; ++i) engine.runFrame(1.0f / 60.0f);
    }
    auto* manager = engine.scenes().findFirst<LevelManager>();
    if (!manager || manager->Level != kLevelIndex) state.SkipWithError("the reload lost the level");
}
BENCHMARK(BM_DrivingSceneReload)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
