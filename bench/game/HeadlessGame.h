#pragma once
// The game set up as a headless run sets it up, with preferences in memory
// and the log off stdout, for the benchmarks that drive the real scenes.
#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/GameClasses.h"

namespace bench {

inline void setUpHeadlessGame(eng::Engine& engine)
{
    eng::Log::setStdout(false);
    engine.module<eng::Preferences>().openInMemory();
    eng::CommandLine options;
    options.headless = true;
    eng::App::setUp(engine, options, registerGameClasses);
}

} // namespace bench
