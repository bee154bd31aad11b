// Cost of the widget module's per-frame work on a menu-sized screen: a canvas
// with a grid of buttons (image + label each), as the level menu has.
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiClasses.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>

namespace {

// Builds an engine holding one canvas with `buttons` buttons. The caller owns the engine and must
// keep it alive while using the UiSystem reference taken from it.
std::unique_ptr<eng::Engine> menu(int buttons)
{
    auto engine = std::make_unique<eng::Engine>();
    eng::Log::setStdout(false);
    // Registered before the scene goes in, because its components name their classes by text.
    eng::registerUiClasses(engine->classes());
    std::string children;
    for (int i = 0; i < buttons; ++i) {
        // Twenty to a row, 60 apart: button 25 is at x = 60 + 5 * 60 = 360, y = 60 + 60 = 120.
        const int x = 60 + (i % 20) * 60, y = 60 + (i / 20) * 60;
        // The index fills the name and the path its own click hides, while the label counts from
        // 1: button 0 is B0, hides Canvas/B0 and reads "1".
        children += fmt::format(
            R"({}{{"name": "B{}", "rect": {{"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [{},{}], "sizeDelta": [50,50]}},
                "components": [{{"class": "Image", "cornerRadius": 8}}, {{"class": "Button", "onClick": [{{"hide": "Canvas/B{}"}}]}}],
                "children": [{{"name": "Label", "rect": {{"anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0]}},
                               "components": [{{"class": "Text", "text": "{}"}}]}}]}})",
            i ? "," : "", i, x, y, i, i + 1);
    }
    const std::string scene = R"({"objects": [{"name": "Events", "components": [{"class": "EventSystem"}]},
        {"name": "Canvas", "rect": {}, "components": [{"class": "Canvas"}], "children": [)" +
                              children + "]}]}";
    auto s = eng::SceneLoader::parseScene("bench.json", scene, 0);
    engine->scenes().swapIn(std::move(s));
    engine->module<eng::UiSystem>();
    return engine;
}

void BM_LayoutAndDrawList(benchmark::State& state)
{
    auto engine = menu(int(state.range(0)));
    auto& ui = engine->module<eng::UiSystem>();
    for (auto _ : state) {
        ui.render();
        benchmark::DoNotOptimize(ui.drawList().items.data());
    }
    // Counts buttons rather than passes, so the rates for 20 and 200 buttons compare directly and
    // would match if the cost grew linearly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutAndDrawList)->Arg(20)->Arg(200);

void BM_PressAndRelease(benchmark::State& state)
{
    auto engine = menu(int(state.range(0)));
    auto& ui = engine->module<eng::UiSystem>();
    eng::PointerEvent e;
    e.fingerId = 0;
    e.position = {1000, 300};  // no binding fires: the press lands between buttons
    for (auto _ : state) {
        // Every down is paired with an up for the same finger, so no press is left open for the
        // next pass.
        e.kind = eng::PointerEvent::Kind::Down;
        ui.routePointer(e);
        e.kind = eng::PointerEvent::Kind::Up;
        ui.routePointer(e);
    }
}
BENCHMARK(BM_PressAndRelease)->Arg(20)->Arg(200);

void BM_SettleTenFingers(benchmark::State& state)
{
    eng::Engine engine;
    eng::InputSystem in;
    for (int f = 0; f < 10; ++f) in.injectTouch(f, eng::TouchPhase::Began, {f * 10.0f, 0.0f});
    // Settles the ten touches' start before timing, so the loop measures only moves.
    in.settle(1.0f / 60.0f);
    float x = 0.0f;
    for (auto _ : state) {
        // Shifts the fingers so that the moves carry a new position: on the first pass finger 3
        // goes from 30 to 31.
        x += 1.0f;
        for (int f = 0; f < 10; ++f) in.injectTouch(f, eng::TouchPhase::Moved, {f * 10.0f + x, 0.0f});
        in.settle(1.0f / 60.0f);
        benchmark::DoNotOptimize(in.touches().data());
    }
}
BENCHMARK(BM_SettleTenFingers);

} // namespace

BENCHMARK_MAIN();
