// One headless frame of the real game in the driving scene: input and widget
// routing, physics with the car's four wheels and their probe rays, the cars'
// and camera's steps, routines, the render module's gathering and the widget
// draw list; no GL.
#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Ui.h"
#include "game/GameClasses.h"

#include "HeadlessGame.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DrivingFrame(benchmark::State& state)
{
    eng::Engine engine(CLEARANCE_ASSETS);
    bench::setUpHeadlessGame(engine);
    if (!engine.scenes().loadNow(2)) {
        state.SkipWithError("the driving scene did not load");
        return;
    }
    for (int i = 0; i < 60; ++i) engine.runFrame(1.0f / 60.0f);
    // Hold the pedal and drive; steer gently so the car stays on the road.
    eng::Input::injectTouch(eng::Input::kScriptedPressFirst, eng::TouchPhase::Began,
                            *eng::Ui::screenCenter(*eng::Ui::findWidget("Pedal")));
    long frames = 0;
    for (auto _ : state) {
        engine.runFrame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_DrivingFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Start-up of a headless `--scene 2` run inside the process: the engine, the
// game's classes, the driving scene with its templates, and the first frame.
void BM_DrivingStartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        eng::Engine engine(CLEARANCE_ASSETS);
        bench::setUpHeadlessGame(engine);
        if (!engine.scenes().loadNow(2)) {
            state.SkipWithError("the driving scene did not load");
            return;
        }
        engine.runFrame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_DrivingStartToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
