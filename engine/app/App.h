#pragma once
// The game's application: parses the command line, sets up the engine and its
// modules, loads the first scene and runs frames, in a window or headless.
// The game passes one function that registers its component classes.
#include "engine/app/CommandLine.h"

#include <functional>

namespace eng {

class ClassRegistry;
class Engine;

class App {
public:
    using RegisterClasses = std::function<void(ClassRegistry&)>;
    // Returns the process exit code: 0 after a quit, 1 when the first scene
    // cannot be loaded, 2 for a bad command line (or a --log or --record file
    // that cannot be opened), 3 when a recording, a screenshot or a log line
    // was not written.
    static int main(int argc, const char* const* argv, const RegisterClasses& registerGame);

    // Pieces, for tests: modules and engine classes, then the first scene.
    static void setUp(Engine& engine, const CommandLine& options, const RegisterClasses& registerGame);
    static bool loadFirstScene(Engine& engine, const CommandLine& options);
    static int runHeadless(Engine& engine, const CommandLine& options);
};

} // namespace eng
