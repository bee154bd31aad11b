// Unloading a scene of N renderers that has run a frame: each leaves the render
// module's list as it goes, so the time per renderer should not grow with N.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/RenderModule.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

namespace {

void BM_UnloadRenderers(benchmark::State& state)
{
    eng::Log::setStdout(false);
    eng::Engine engine;
    eng::registerRenderClasses(engine.classes());
    const int n = int(state.range(0));
    std::string objects;
    for (int i = 0; i < n; ++i)
        objects += fmt::format(R"({}{{"name": "R{}", "components": [{{"class": "Renderer", "mesh": "box"}}]}})",
                               i ? "," : "", i);
    const std::string scene = "{\"objects\": [" + objects + "]}";
    for (auto _ : state) {
        state.PauseTiming();
        engine.scenes().swapIn(eng::SceneLoader::parseScene("teardown.json", scene, 0));
        engine.runFrame(1.0f / 60.0f);  // a scene that ran: its first-frame calls are behind it
        state.ResumeTiming();
        engine.scenes().unloadAll();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UnloadRenderers)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
