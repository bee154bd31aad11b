// Opening the level menu (load, creation with the lock and the bonus draw,
// the first frames with the page display and the badge checks) and one menu
// frame, for a container of N level buttons written by tools/levelmenu into
// a copy of the assets.
#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "game/GameClasses.h"
#include "game/PrefKeys.h"
#include "tools/levelmenu/LevelButtons.h"

#include "HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A copy of assets/ whose level menu has `buttons` buttons, all unlocked.
std::string assetsWithButtons(int buttons)
{
    const fs::path dir = fs::temp_directory_path() / ("clearance-menu-bench-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(buttons));
    fs::remove_all(dir);
    fs::copy(CLEARANCE_ASSETS, dir, fs::copy_options::recursive);
    std::ofstream(dir / tools::LevelButtons::kFile)
        << tools::LevelButtons::text(tools::LevelButtons::container(size_t(buttons)));
    return dir.string();
}

struct MenuEngine {
    explicit MenuEngine(const std::string& assets) : engine(assets)
    {
        bench::setUpHeadlessGame(engine);
        eng::Preferences::setInt(prefkeys::kMaxLevel, 1000);
    }
    eng::Engine engine;
};

void BM_MenuOpen(benchmark::State& state)
{
    const std::string assets = assetsWithButtons(int(state.range(0)));
    for (auto _ : state) {
        MenuEngine m(assets);
        if (!m.engine.scenes().loadNow(0)) {
            state.SkipWithError("the menu scene did not load");
            break;
        }
        m.engine.runFrame(1.0f / 60.0f);
        m.engine.runFrame(1.0f / 60.0f);
    }
    fs::remove_all(assets);
}
BENCHMARK(BM_MenuOpen)->Arg(1)->Arg(45)->Arg(160)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state)
{
    const std::string assets = assetsWithButtons(int(state.range(0)));
    MenuEngine m(assets);
    if (!m.engine.scenes().loadNow(0)) {
        state.SkipWithError("the menu scene did not load");
        return;
    }
    for (int i = 0; i < 90; ++i) m.engine.runFrame(1.0f / 60.0f);
    for (auto _ : state) m.engine.runFrame(1.0f / 60.0f);
    fs::remove_all(assets);
}
BENCHMARK(BM_MenuFrame)->Arg(45)->Arg(160)->Unit(benchmark::kMicrosecond);

} // namespace
