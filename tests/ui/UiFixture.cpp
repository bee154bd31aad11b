/*
 * Builds the engine the UI tests run on and turns fingers and keys into frames. The constructor
 * registers the widget and recording classes before a scene can name them, and the input helpers
 * inject one event and then run one frame, so its effects can be checked on return. Recorded
 * events go into one list shared by all components.
 */
#include "UiFixture.h"

#include "engine/ui/Ui.h"
#include "engine/ui/UiClasses.h"
#include "tests/support/ShowScene.h"
#include "tests/support/Touches.h"

namespace uitest {

// A function-local static, so it outlives each engine; the constructor empties it between tests.
std::vector<std::string>& heard()
{
    static std::vector<std::string> h;
    return h;
}

UiTest::UiTest()
{
    engine = std::make_unique<eng::Engine>();
    heard().clear();
    eng::registerUiClasses(engine->classes());
    engine->classes()
        .add<Recorder>("Recorder")
        .field("label", &Recorder::label)
        .op("Poke", &Recorder::Poke)
        .op("Take", &Recorder::Take);
    engine->classes()
        .add<Target>("Target")
        .field("label", &Target::label)
        .op("Poke", &Target::Poke)
        .op("Take", &Target::Take);
    engine->module<eng::InputSystem>().setScreenSize(1280, 720);
    engine->module<eng::UiSystem>();
}

UiTest::~UiTest()
{
    // Ends the engine before any member, log_ included, is destroyed.
    engine.reset();
}

void UiTest::show(const std::string& sceneJson) { testsupport::showScene(*engine, "ui.json", sceneJson); }

std::vector<std::string> UiTest::loadErrors(const std::string& sceneJson)
{
    std::vector<std::string> errors;
    auto s = eng::SceneLoader::parseScene("ui.json", sceneJson, 0, &errors);
    // A null scene is the expected result here.
    EXPECT_EQ(s, nullptr) << "the scene loaded";
    return errors;
}

std::vector<std::string> UiTest::take()
{
    auto out = heard();
    heard().clear();
    return out;
}

void UiTest::down(int64_t finger, glm::vec2 p)
{
    EXPECT_TRUE(input().injectTouch(finger, eng::TouchPhase::Began, p));
    frame();
}

void UiTest::move(int64_t finger, glm::vec2 p)
{
    EXPECT_TRUE(input().injectTouch(finger, eng::TouchPhase::Moved, p));
    frame();
}

void UiTest::up(int64_t finger, glm::vec2 p)
{
    EXPECT_TRUE(input().injectTouch(finger, eng::TouchPhase::Ended, p));
    frame();
}

void UiTest::press(int64_t finger, const std::string& name)
{
    // The centre is looked up at the time of the call, so a widget that has moved is still hit.
    down(finger, testsupport::screenCentre(testsupport::widget(name), name));
}
void UiTest::release(int64_t finger, const std::string& name)
{
    up(finger, testsupport::screenCentre(testsupport::widget(name), name));
}

void UiTest::key(eng::Key k, bool isDown)
{
    EXPECT_TRUE(input().injectKey(k, isDown));
    frame();
}

} // namespace uitest
