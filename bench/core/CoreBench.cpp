// Per-frame costs of the engine core: dispatching per-frame calls, resuming
// waiting routines, building a scene from scene data, and loading and
// unloading many components on one object.
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/internal/Dispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Scenes.h"
#include "engine/core/Scheduler.h"
#include "engine/render/RenderClasses.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

namespace {

class Ticker : public eng::Behaviour {
public:
    float speed = 1.0f;
    float acc = 0.0f;
    eng::Ref<eng::SceneObject> other;

    eng::Routine Wait()
    {
        co_await eng::seconds(1e9f);
    }

protected:
    void onUpdate() override { acc += speed; }
};

std::string sceneText(int objects)
{
    std::string s = R"({"objects": [)";
    for (int i = 0; i < objects; ++i) {
        s += fmt::format(R"({}{{"name": "O{}", "tag": "Mane", "position": [{}, 0, 1], "rotation": [0, {}, 0],
            "components": [{{"class": "Ticker", "speed": {}, "other": "O{}"}}],
            "children": [{{"name": "C", "position": [0, 1, 0]}}]}})",
                         i ? "," : "", i, i, i % 360, i * 0.5, (i + 1) % objects);
    }
    return s + "]}";
}

struct World {
    eng::Engine engine;
    World()
    {
        eng::Log::setStdout(false);
        engine.classes().add<Ticker>("Ticker").field("speed", &Ticker::speed).field("other", &Ticker::other);
    }
    void show(int objects)
    {
        engine.scenes().swapIn(eng::SceneLoader::parseScene("bench.json", sceneText(objects), 0));
        engine.runFrame(1.0f / 60.0f);  // first-frame calls
    }
};

// One frame's per-frame pass over n behaviours; reported per call.
void BM_UpdateDispatch(benchmark::State& state)
{
    World w;
    w.show(int(state.range(0)));
    for (auto _ : state) w.engine.dispatcher().runUpdates();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateDispatch)->Arg(1000);

// A whole frame with n behaviours (no physics or rendering modules).
void BM_Frame(benchmark::State& state)
{
    World w;
    w.show(int(state.range(0)));
    for (auto _ : state) w.engine.runFrame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame)->Arg(1000);

// The routines pass with n routines waiting on seconds.
void BM_WaitingRoutines(benchmark::State& state)
{
    World w;
    w.show(100);
    auto all = eng::Scenes::findAll<Ticker>();
    for (int i = 0; i < state.range(0); ++i) all[size_t(i) % all.size()]->startRoutine(all[0]->Wait());
    for (auto _ : state) w.engine.scheduler().resumeAll();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WaitingRoutines)->Arg(10000);

// Parsing and building a scene of n objects (each with a child), references resolved.
void BM_LoadScene(benchmark::State& state)
{
    World w;
    const std::string text = sceneText(int(state.range(0)));
    for (auto _ : state) {
        auto s = eng::SceneLoader::parseScene("bench.json", text, 0);
        benchmark::DoNotOptimize(s.get());
    }
}
BENCHMARK(BM_LoadScene)->Arg(500)->Unit(benchmark::kMillisecond);

// A chain of n objects, each the only child of the one before, each with a
// component: the cost per object stays flat as the chain deepens (expansion
// copies no subtree per level).
void BM_LoadDeepChain(benchmark::State& state)
{
    World w;
    const int n = int(state.range(0));
    std::string text = R"({"objects": [)";
    for (int i = 0; i < n; ++i)
        text += R"({"name": "L", "components": [{"class": "Ticker", "speed": 2}], "children": [)";
    text += R"({"name": "End"})";
    for (int i = 0; i < n; ++i) text += "]}";
    text += "]}";
    for (auto _ : state) {
        auto s = eng::SceneLoader::parseScene("bench.json", text, 0);
        if (!s) state.SkipWithError("the chain did not load");
        benchmark::DoNotOptimize(s.get());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LoadDeepChain)->Arg(8)->Arg(32)->Arg(120);

// One object carrying n components of one class, loaded into the running
// scenes (first-frame calls included) and then unloaded: linear in n. Ticker
// is a behaviour with a per-frame call; Light one that enlists itself with
// the render module while enabled.
void componentsOnOneObject(benchmark::State& state, const char* cls, const char* field)
{
    World w;
    eng::registerRenderClasses(w.engine.classes());
    const int n = int(state.range(0));
    std::string text = R"({"objects": [{"name": "Many", "components": [)";
    for (int i = 0; i < n; ++i)
        text += fmt::format(R"({}{{"class": "{}", "{}": {}}})", i ? "," : "", cls, field, i % 100);
    text += "]}]}";
    for (auto _ : state) {
        w.engine.scenes().swapIn(eng::SceneLoader::parseScene("bench.json", text, 0));
        w.engine.runFrame(1.0f / 60.0f);
        w.engine.scenes().swapIn(eng::SceneLoader::parseScene("empty.json", R"({"objects": []})", 1));
        w.engine.runFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
void BM_TickersOnOneObject(benchmark::State& state) { componentsOnOneObject(state, "Ticker", "speed"); }
void BM_LightsOnOneObject(benchmark::State& state) { componentsOnOneObject(state, "Light", "range"); }
void componentCounts(benchmark::internal::Benchmark* b)
{
    b->ArgName("components")->Arg(0)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_TickersOnOneObject)->Apply(componentCounts);
BENCHMARK(BM_LightsOnOneObject)->Apply(componentCounts);

} // namespace

BENCHMARK_MAIN();
