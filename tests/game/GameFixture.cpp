#include "GameFixture.h"

#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Ui.h"
#include "game/GameClasses.h"

#include <map>

namespace test {

namespace {
std::map<std::string, int64_t>& fingers()
{
    static std::map<std::string, int64_t> f;
    return f;
}
} // namespace

GameTest::GameTest()
{
    eng::Log::setStdout(false);
    eng::Log::startCapture();
    engine = std::make_unique<eng::Engine>(CLEARANCE_ASSETS);
    engine->module<eng::Preferences>().openInMemory();
    eng::CommandLine options;
    options.headless = true;
    eng::App::setUp(*engine, options, registerGameClasses);
    fingers().clear();
}

GameTest::~GameTest()
{
    engine.reset();
    eng::Log::stopCapture();
    eng::Log::setStdout(true);
}

void GameTest::load(const std::string& fixture)
{
    ASSERT_TRUE(engine->scenes().loadFileNow(std::string(CLEARANCE_FIXTURES) + "/" + fixture))
        << ::testing::PrintToString(eng::Log::captured());
}

void GameTest::frames(int n, float dt)
{
    for (int i = 0; i < n; ++i) engine->runFrame(dt);
}

eng::SceneObject& GameTest::obj(const std::string& path)
{
    eng::SceneObject* o = engine->scenes().active()->find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

glm::vec2 GameTest::centerOf(const std::string& path)
{
    auto c = eng::Ui::screenCenter(obj(path));
    if (!c) throw std::runtime_error(path + " is not a widget");
    return *c;
}

void GameTest::press(const std::string& path)
{
    const int64_t f = eng::Input::kScriptedPressFirst + int64_t(fingers().size());
    fingers()[path] = f;
    eng::Input::injectTouch(f, eng::TouchPhase::Began, centerOf(path));
}

void GameTest::release(const std::string& path)
{
    eng::Input::injectTouch(fingers().at(path), eng::TouchPhase::Ended, centerOf(path));
    fingers().erase(path);
}

void GameTest::touch(int64_t finger, eng::TouchPhase phase, glm::vec2 at) { eng::Input::injectTouch(finger, phase, at); }

} // namespace test
