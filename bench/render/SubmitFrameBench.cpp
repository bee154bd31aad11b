// CPU time of submitting one frame of 300 renderers and 60 widgets, headless:
// gathering cameras, renderers and lights into the frame, batching the draws
// by mesh, and building the widgets' vertices. Counters: the draw calls the GL
// backend issues for this frame (shadow batches, sky, lit batches, halos, one
// for the widgets, one for the overlay) and the renderers and widgets drawn.
#include "BenchScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/DrawPlan.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiBatcher.h"

#include <benchmark/benchmark.h>

namespace {

// Text lines as the GL backend's cache answers once they are rasterised.
class CachedText : public eng::UiTextSource {
public:
    std::optional<Line> line(const eng::UiDrawItem& item) override
    {
        return Line{{0, 0, 0.1f, 0.02f}, {12.0f * float(item.text.size()), 28.0f}};
    }
};

void BM_SubmitFrame(benchmark::State& state)
{
    eng::Engine engine;
    eng::Log::setStdout(false);
    if (!benchscene::load()) {
        state.SkipWithError("bench scene did not load");
        return;
    }
    eng::RenderModule& render = engine.module<eng::RenderModule>();
    const eng::UiDrawList widgets = benchscene::widgets();
    eng::SpriteAtlas atlas;
    eng::UiBatcher batcher(atlas);
    CachedText text;
    eng::DrawPlan plan;
    int drawCalls = 0;
    for (auto _ : state) {
        const eng::RenderFrame& frame = render.buildFrame();
        plan.build(frame.draws);
        batcher.clear();
        batcher.add(widgets, text);
        benchmark::DoNotOptimize(plan.instances().data());
        benchmark::DoNotOptimize(batcher.vertices().data());
        drawCalls = plan.drawCallsForView(true, true, !frame.lights.empty()) + 2;
    }
    state.counters["renderers"] = double(render.lastFrame().draws.size());
    state.counters["widgets"] = double(widgets.items.size());
    state.counters["drawCalls"] = drawCalls;
    state.counters["batches"] = double(plan.batches().size());
    eng::Log::setStdout(true);
}
BENCHMARK(BM_SubmitFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
