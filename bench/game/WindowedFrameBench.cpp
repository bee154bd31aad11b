// One windowed frame of the real game in the driving scene at 1280x720,
// pedal held (or the brake, which lights the car's rear lights, so the lit
// shader sums local lights): the engine's frame, the GL backend's drawing and
// the swap. Run
// it under a display; on a machine without a GPU Mesa rasterises on the CPU,
// which is what this measures:
//   LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 1280x720x24" bench_windowed_frame
// Counters: wall and process CPU milliseconds a frame (CPU time adds up every
// rasteriser thread), frames a second the wall time allows, and the backend's
// triangles and draw calls. BW and BH in the environment change the window
// size (how the cost scales with the pixels).
#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderModule.h"
#include "engine/app/WindowedLoop.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"
#include "game/GameClasses.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdlib>

namespace {

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_WindowedDrivingFrame(benchmark::State& state)
{
    eng::Log::setStdout(false);
    eng::Engine engine(CLEARANCE_ASSETS);
    engine.module<eng::Preferences>().openInMemory();
    eng::CommandLine options;
    options.width = 1280;
    options.height = 720;
    eng::App::setUp(engine, options, registerGameClasses);
    eng::WindowedLoop::Options loopOptions;
    loopOptions.window.width = std::getenv("BW") ? std::atoi(std::getenv("BW")) : 1280;
    loopOptions.window.height = std::getenv("BH") ? std::atoi(std::getenv("BH")) : 720;
    loopOptions.window.msaaSamples = int(state.range(0));
    std::string error;
    auto loop = eng::WindowedLoop::open(engine, loopOptions, error);
    if (!loop) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::RenderModule& render = engine.module<eng::RenderModule>();
    eng::UiSystem& ui = engine.module<eng::UiSystem>();
    render.addScreenSource([&ui] { return &ui.drawList(); });
    if (!engine.scenes().loadNow(2)) {
        state.SkipWithError("the driving scene did not load");
        return;
    }
    for (int i = 0; i < 60; ++i) {
        engine.runFrame(1.0f / 60.0f);
        loop->window().present();
    }
    // Pedal, then some frames later the brake held as well.
    eng::Input::injectTouch(eng::Input::kScriptedPressFirst, eng::TouchPhase::Began,
                            *eng::Ui::screenCenter(*eng::Ui::findWidget("Pedal")));
    if (state.range(1) != 0) {
        for (int i = 0; i < 30; ++i) {
            engine.runFrame(1.0f / 60.0f);
            loop->window().present();
        }
        eng::Input::injectTouch(eng::Input::kScriptedPressFirst + 1, eng::TouchPhase::Began,
                                *eng::Ui::screenCenter(*eng::Ui::findWidget("Brake")));
        engine.runFrame(1.0f / 60.0f);
        loop->window().present();
    }
    using Clock = std::chrono::steady_clock;
    const auto wall0 = Clock::now();
    const double cpu0 = processCpuSeconds();
    long frames = 0;
    for (auto _ : state) {
        engine.runFrame(1.0f / 60.0f);
        loop->window().present();
        ++frames;
    }
    const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
    const double cpu = processCpuSeconds() - cpu0;
    state.counters["wall_ms_per_frame"] = wall * 1e3 / double(frames);
    state.counters["cpu_ms_per_frame"] = cpu * 1e3 / double(frames);
    state.counters["fps"] = double(frames) / wall;
    const eng::RenderBackend::Stats s = render.lastStats();
    state.counters["triangles"] = s.triangles;
    state.counters["drawCalls"] = s.drawCalls;
    eng::Log::setStdout(true);
}
// Arguments: multisampling asked of the window (4, the game's default, or 0);
// the brake held too (1) or not (0).
BENCHMARK(BM_WindowedDrivingFrame)
    ->ArgNames({"msaa", "brake"})
    ->Args({4, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
