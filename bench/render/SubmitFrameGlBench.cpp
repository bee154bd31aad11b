// CPU time of submitting one frame of 300 renderers and 60 widgets through
// the GL backend (gather, batching, uniforms, buffer uploads, draw calls) and
// presenting it, in a hidden window; with Mesa's software GL the time includes
// the rasterising, which a GPU does on its own. Run under a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" bench_render_gl
// Counters: draw calls the backend issued, and its triangles.
#include "BenchScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/app/WindowedLoop.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SubmitFrameGl(benchmark::State& state)
{
    eng::Engine engine;
    eng::Log::setStdout(false);
    eng::WindowedLoop::Options options;
    options.window.hidden = true;
    options.window.msaaSamples = int(state.range(0));
    std::string error;
    auto loop = eng::WindowedLoop::open(engine, options, error);
    if (!loop) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!benchscene::load()) {
        state.SkipWithError("bench scene did not load");
        return;
    }
    eng::RenderModule& render = engine.module<eng::RenderModule>();
    const eng::UiDrawList widgets = benchscene::widgets();
    render.addScreenSource([&] { return &widgets; });
    engine.runFrame(1.0f / 60.0f);  // uploads meshes, rasterises the labels once
    for (auto _ : state) {
        render.render();
        render.overlay();
        loop->window().present();
    }
    const eng::RenderBackend::Stats s = render.lastStats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["widgetQuads"] = s.screenQuads;
    eng::Log::setStdout(true);
}
// Argument: multisampling (0 or 4 samples).
BENCHMARK(BM_SubmitFrameGl)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
