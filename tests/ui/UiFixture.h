#pragma once
// A running engine with the widget classes, a recording component and helpers
// that play fingers and keys through the input module, frame by frame.
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Scenes.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace uitest {

// What every Recorder heard, as "label.event".
std::vector<std::string>& heard();

class Recorder : public eng::Behaviour, public eng::PointerHandler {
public:
    std::string label;
    void Poke() { heard().push_back(label + ".Poke"); }
    void Take(eng::Ref<eng::SceneObject> o) { heard().push_back(label + ".Take " + (o ? o->name() : "none")); }
    void onPointerDown(const eng::PointerEvent& e) override { note("down", e); }
    void onPointerUp(const eng::PointerEvent& e) override { note("up", e); }
    void onPointerClick(const eng::PointerEvent& e) override { note("click", e); }

private:
    void note(const char* what, const eng::PointerEvent&) { heard().push_back(label + "." + what); }
};

// Only records the binding calls, hears no pointer events.
class Target : public eng::Behaviour {
public:
    std::string label;
    void Poke() { heard().push_back(label + ".Poke"); }
    void Take(eng::Ref<eng::SceneObject> o) { heard().push_back(label + ".Take " + (o ? o->name() : "none")); }
};

class UiTest : public ::testing::Test {
protected:
    UiTest();
    ~UiTest() override;

    void show(const std::string& sceneJson);
    // Scene text load errors (the load must fail).
    std::vector<std::string> loadErrors(const std::string& sceneJson);
    void frame(float dt = 1.0f / 60.0f) { engine->runFrame(dt); }
    eng::SceneObject& obj(const std::string& path) { return testsupport::object(*engine, path); }
    template <class T> T& comp(const std::string& path) { return testsupport::component<T>(*engine, path); }
    std::vector<std::string> take();

    // One frame each.
    void down(int64_t finger, glm::vec2 p);
    void move(int64_t finger, glm::vec2 p);
    void up(int64_t finger, glm::vec2 p);
    void key(eng::Key k, bool isDown);
    // A finger down or up on the centre of the widget named `name`, as an
    // input script's "press NAME" / "release NAME" (one frame each).
    void press(int64_t finger, const std::string& name);
    void release(int64_t finger, const std::string& name);

    eng::InputSystem& input() { return engine->module<eng::InputSystem>(); }
    eng::UiSystem& ui() { return engine->module<eng::UiSystem>(); }

    testsupport::LogCapture log_;
    std::unique_ptr<eng::Engine> engine;
};

} // namespace uitest
