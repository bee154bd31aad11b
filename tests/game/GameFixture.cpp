/*
 * Sets up a headless engine with the game's classes for a test, and feeds fixture scenes and
 * touches into it.
 */
#include "GameFixture.h"

#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Ui.h"
#include "game/GameClasses.h"

namespace test {

GameTest::GameTest()
{
    engine = std::make_unique<eng::Engine>(CLEARANCE_ASSETS);
    // Done before setUp, so set-up already works on preferences in memory.
    engine->module<eng::Preferences>().openInMemory();
    eng::CommandLine options;
    options.headless = true;
    eng::App::setUp(*engine, options, registerGameClasses);
}

GameTest::~GameTest()
{
    // Ends the engine while touches_ and log_ still exist; member destruction alone would take
    // touches_ first.
    engine.reset();
}

void GameTest::load(const std::string& fixture)
{
    ASSERT_TRUE(engine->scenes().loadFileNow(std::string(CLEARANCE_FIXTURES) + "/" + fixture))
        << ::testing::PrintToString(eng::Log::captured());
}

void GameTest::touch(int64_t finger, eng::TouchPhase phase, glm::vec2 at) { eng::Input::injectTouch(finger, phase, at); }

} // namespace test
