// The widget module's frame in the real driving scene (its canvas, the pause,
// panels and banner prefabs) while keys are held: the pedal's Up stays down
// and a steering key goes down or up every frame, as a desktop player drives.
#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "game/GameClasses.h"

#include "HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<eng::Engine> driving(benchmark::State& state)
{
    auto engine = std::make_unique<eng::Engine>(CLEARANCE_ASSETS);
    bench::setUpHeadlessGame(*engine);
    if (!engine->scenes().loadNow(2)) {
        state.SkipWithError("the driving scene did not load");
        return nullptr;
    }
    for (int i = 0; i < 60; ++i) engine->runFrame(1.0f / 60.0f);
    eng::Input::injectKey(eng::Key::Up, true);
    engine->runFrame(1.0f / 60.0f);
    return engine;
}

// Input settling, routing, layout and the draw list only.
void BM_DrivingUiFrameKeysHeld(benchmark::State& state)
{
    auto engine = driving(state);
    if (!engine) return;
    auto& input = engine->module<eng::InputSystem>();
    auto& ui = engine->module<eng::UiSystem>();
    bool left = false;
    for (auto _ : state) {
        left = !left;
        input.injectKey(eng::Key::Left, left);
        input.settle(1.0f / 60.0f);
        ui.beginFrame();
        ui.afterUpdate();
        ui.render();
        benchmark::DoNotOptimize(ui.drawList().items.data());
    }
}
BENCHMARK(BM_DrivingUiFrameKeysHeld)->Unit(benchmark::kMicrosecond);

// The whole headless frame with the pedal key held and a steering key held for
// half a second at a time (the wheel turns, so its rectangle moves every frame).
void BM_DrivingFrameKeysHeld(benchmark::State& state)
{
    auto engine = driving(state);
    if (!engine) return;
    long frames = 0;
    for (auto _ : state) {
        if (frames % 30 == 0) eng::Input::injectKey(eng::Key::Left, frames % 60 == 0);
        engine->runFrame(1.0f / 60.0f);
        ++frames;
    }
}
BENCHMARK(BM_DrivingFrameKeysHeld)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
