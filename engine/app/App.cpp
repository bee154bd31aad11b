/*
 * Takes a run from its arguments to an exit code. main parses the options, opens the log, builds
 * an Engine, hands it to setUp and loadFirstScene, and then picks the windowed or the headless
 * loop. setUp has to come before the scene load, because it registers the component classes and
 * installs the modules. The headless loop injects scripted input, runs the frame with a fixed time
 * step and then records, in that order. main closes the log last, as that can still change the
 * exit code.
 */
#include "engine/app/App.h"

#include "engine/app/EngineClasses.h"
#include "engine/app/InputRecorder.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/Windowed.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/ValueText.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"

#include <charconv>
#include <optional>
#include <cstdio>

#ifndef CLEARANCE_DEFAULT_DATA
#define CLEARANCE_DEFAULT_DATA "assets"
#endif

namespace eng {

void App::setUp(Engine& engine, const CommandLine& options, const RegisterClasses& registerGame)
{
    Random::seed(options.seed);
    registerEngineClasses(engine.classes());
    // Calling an empty std::function throws, so this check lets a caller pass none.
    if (registerGame) registerGame(engine.classes());
    if (!options.prefsFile.empty()) engine.module<Preferences>().open(options.prefsFile);
    engine.module<Preferences>();
    Input::setScreenSize(options.width, options.height);
    installEngineModules(engine, options);
    if (options.debugLines) DebugDraw::setEnabled(true);
}

bool App::loadFirstScene(Engine& engine, const CommandLine& options)
{
    if (options.scene.empty()) return engine.scenes().loadNow(0);
    int index = -1;
    const char* end = options.scene.data() + options.scene.size();
    // The text counts as a build index just when all of it is an int: "3" loads index 3, while
    // "3.scene" stops at the dot and is taken as a file. Digits too large for an int also go to
    // the file branch.
    auto [p, ec] = std::from_chars(options.scene.data(), end, index);
    if (ec == std::errc() && p == end) return engine.scenes().loadNow(index);
    return engine.scenes().loadFileNow(options.scene);
}

int App::runHeadless(Engine& engine, const CommandLine& options)
{
    InputScript script;
    if (!options.inputFile.empty()) {
        std::optional<InputScript> read = readInputScript(options.inputFile);
        if (!read) return 2;
        script = std::move(*read);
    }
    if (!options.screenshots.empty())
        std::fprintf(stderr, "--screenshot is ignored in a headless run, which draws nothing; run without --headless "
                             "(under Xvfb where there is no display)\n");
    ScriptRunner runner(std::move(script));
    std::optional<InputRecorder> recorder;
    if (!options.recordFile.empty()) {
        recorder.emplace(options.recordFile);
        if (!recorder->open()) return 2;
    }
    const float dt = 1.0f / options.fps;
    int frame = 0;
    // No endless runs by mistake: a script that never quits stops at the cap as a run without one does.
    const int last = options.frames >= 0 ? options.frames : options.frameCap;
    // frame ends up as the number of frames that ran. A script quit at frame 600 breaks out before
    // runFrame, so frames 0 to 599 have run and the recorder is finished with 600.
    for (; frame < last; ++frame) {
        if (!runner.apply(engine, frame)) break;
        engine.runFrame(dt);
        if (recorder) recorder->capture(frame);
    }
    // A quit leaves frame below last, so equality here means that the cap ended the run.
    if (options.frames < 0 && frame == last)
        std::fprintf(stderr, "the run stopped at frame %d, the most a run without --frames makes; give --frames "
                             "for a longer one\n",
                     last);
    engine.applicationQuit();
    return recorder && !recorder->finish(frame) ? 3 : 0;
}

int App::main(int argc, const char* const* argv, const RegisterClasses& registerGame)
{
    std::string error;
    std::optional<CommandLine> options = CommandLine::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", CommandLine::usage());
        return 0;
    }
    if (!options->logFile.empty() && !Log::openFile(options->logFile, error)) {
        std::fprintf(stderr, "cannot open the log file %s: %s\n", printableText(options->logFile).c_str(),
                     error.c_str());
        return 2;
    }
    int code = 0;
    {
        // The inner block destroys the engine before the log file is closed, so lines logged
        // during its teardown can still go there.
        Engine engine(options->dataDir.empty() ? CLEARANCE_DEFAULT_DATA : options->dataDir);
        setUp(engine, *options, registerGame);
        if (!loadFirstScene(engine, *options)) {
            std::fprintf(stderr, "the first scene could not be loaded; see the log lines above\n");
            code = 1;
        } else {
            code = options->headless ? runHeadless(engine, *options) : runWindowed(engine, *options);
        }
    }
    // Lines that did not reach the log file were said on stderr as they failed.
    if (!Log::closeFile() && code == 0) code = 3;
    return code;
}

} // namespace eng
