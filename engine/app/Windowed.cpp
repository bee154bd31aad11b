#include "engine/app/Windowed.h"

#include "engine/app/CommandLine.h"
#include "engine/app/InputRecorder.h"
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
    // A recording replays at the runner's fixed frame time, so it is played at
    // that time and pace too, whatever frame rate the game asks for.
    std::unique_ptr<InputRecorder> recorder;
    if (!options.recordFile.empty()) {
        recorder = std::make_unique<InputRecorder>(options.recordFile);
        if (!recorder->open()) return 2;
        loop.fixedDelta = 1.0 / options.fps;
        loop.pacedFrameRate = options.fps;
    }
    long long ran = 0;  // frames begun; each frame's input is recorded before the next one

    std::unique_ptr<ScriptRunner> runner;
    if (!options.inputFile.empty()) {
        std::optional<InputScript> script = readInputScript(options.inputFile);
        if (!script) return 2;
        runner = std::make_unique<ScriptRunner>(std::move(*script));
    }
    loop.beforeFrame = [&](long long frame) {
        if (recorder && frame > 0) recorder->capture(int(frame - 1));
        if (runner && !runner->apply(engine, int(frame))) return false;
        ran = frame + 1;
        return true;
    };

    std::string error;
    std::unique_ptr<WindowedLoop> window = WindowedLoop::open(engine, loop, error);
    if (!window) {
        std::fprintf(stderr, "cannot open the game's window: %s (try --headless)\n", error.c_str());
        return 1;
    }
    int code = window->run();
    if (recorder) {
        if (ran > 0) recorder->capture(int(ran - 1));
        if (!recorder->finish(int(ran)) && code == 0) code = 3;
    }
    return code;
}
#else
int runWindowed(Engine&, const CommandLine&)
{
    std::fprintf(stderr, "this build has no window; run with --headless\n");
    return 2;
}
#endif

} // namespace eng
