// Opens a window on a scene file and runs it: the windowed smoke test's
// program until the game's own executable takes its place, and a quick way to
// look at a scene.
//   render_smoke --scene FILE [--frames N] [--screenshot FRAME:FILE.png] [--size WxH] [--gles]
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/RenderModule.h"
#include "engine/app/WindowedLoop.h"
#ifdef RENDER_SMOKE_UI
#include "engine/ui/Ui.h"
#include "engine/ui/UiClasses.h"
#include "engine/ui/UiSystem.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    std::string scene;
    eng::WindowedLoop::Options options;
    options.frames = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--scene" && more) {
            scene = argv[++i];
        } else if (a == "--frames" && more) {
            options.frames = std::atoll(argv[++i]);
        } else if (a == "--screenshot" && more) {
            const std::string v = argv[++i];
            const auto colon = v.find(':');
            if (colon == std::string::npos) {
                std::fprintf(stderr, "--screenshot wants FRAME:FILE.png, got '%s'\n", v.c_str());
                return 2;
            }
            options.screenshots.emplace_back(std::atoll(v.substr(0, colon).c_str()), v.substr(colon + 1));
        } else if (a == "--gles") {
            options.window.gles = true;
        } else if (a == "--size" && more) {
            int w = 0, h = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
                std::fprintf(stderr, "--size wants WxH, like 1280x720\n");
                return 2;
            }
            options.window.width = w;
            options.window.height = h;
        } else {
            std::fprintf(stderr, "usage: render_smoke --scene FILE [--frames N] [--screenshot FRAME:FILE.png] "
                                 "[--size WxH] [--gles]\n");
            return 2;
        }
    }
    if (scene.empty()) {
        std::fprintf(stderr, "render_smoke: --scene FILE is required\n");
        return 2;
    }
    options.window.title = "Clearance render check";
    // A fixed frame time keeps the run the same on slow and fast machines.
    options.fixedDelta = 1.0 / 60.0;

    eng::Engine engine;
    eng::registerRenderClasses(engine.classes());
    eng::RenderModule& render = engine.module<eng::RenderModule>();
#ifdef RENDER_SMOKE_UI
    eng::registerUiClasses(engine.classes());
    eng::UiSystem& ui = engine.module<eng::UiSystem>();
    render.addScreenSource([&ui] { return &ui.drawList(); });
#endif
    // The scene first, as the game does, so input that arrives with the first
    // frame finds its widgets.
    if (!engine.scenes().loadFileNow(scene)) {
        std::fprintf(stderr, "render_smoke: cannot load %s (see the log lines above)\n", scene.c_str());
        return 1;
    }
    std::string error;
    auto loop = eng::WindowedLoop::open(engine, options, error);
    if (!loop) {
        std::fprintf(stderr, "render_smoke: %s\n", error.c_str());
        return 1;
    }
    (void)render;
    return loop->run();
}
