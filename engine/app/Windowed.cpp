#include "engine/app/Windowed.h"

#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"

#include <cstdio>

#ifdef CLEARANCE_HAS_WINDOW
#include "engine/ads/AdsSdk.h"
#include "engine/app/WindowedLoop.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlAudioBackend.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiSystem.h"
#endif

namespace eng {

#ifdef CLEARANCE_HAS_WINDOW
int runWindowed(Engine& engine, const CommandLine& options)
{
    // A machine without a sound device plays silently (one log line).
    OpenAlAudioBackend::installDefaultDevice(engine.module<AudioSystem>());
    RenderModule& render = engine.module<RenderModule>();
    UiSystem& ui = engine.module<UiSystem>();
    AdsSdk& ads = engine.module<AdsSdk>();
    render.addScreenSource([&ui] { return &ui.drawList(); });
    render.addScreenSource([&ads] { return &ads.screenList(); });  // test ads above the game

    WindowedLoop::Options loop;
    loop.window.width = options.width;
    loop.window.height = options.height;
    loop.frames = options.frames;
    for (const auto& [frame, file] : options.screenshots) loop.screenshots.emplace_back(frame, file);
    // --fps (or a script) gives the headless runner's fixed frame time, so a
    // scripted windowed run matches a headless one; otherwise real time.
    if (options.fpsGiven || !options.inputFile.empty()) loop.fixedDelta = 1.0 / options.fps;

    std::unique_ptr<ScriptRunner> runner;
    if (!options.inputFile.empty()) {
        std::optional<InputScript> script = readInputScript(options.inputFile);
        if (!script) return 2;
        runner = std::make_unique<ScriptRunner>(std::move(*script));
        loop.beforeFrame = [&engine, &runner](long long frame) { return runner->apply(engine, int(frame)); };
    }

    std::string error;
    std::unique_ptr<WindowedLoop> window = WindowedLoop::open(engine, loop, error);
    if (!window) {
        std::fprintf(stderr, "cannot open the game's window: %s (try --headless)\n", error.c_str());
        return 1;
    }
    return window->run();
}
#else
int runWindowed(Engine&, const CommandLine&)
{
    std::fprintf(stderr, "this build has no window; run with --headless\n");
    return 2;
}
#endif

} // namespace eng
