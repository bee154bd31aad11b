#pragma once
// A running engine with a few recording behaviours and scene text helpers.
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Scenes.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test {

// Every notification of a Probe goes here as "name.event".
std::vector<std::string>& events();

class Probe : public eng::Behaviour {
public:
    std::string label;
    eng::Ref<eng::SceneObject> activateOnCreate;    // activated from onCreate
    eng::Ref<eng::SceneObject> deactivateOnCreate;  // deactivated from onCreate
    bool destroySelfOnCreate = false;
    eng::Ref<eng::SceneObject> target;              // used by faulting operations
    int value = 0;
    float speed = 0.0f;
    std::vector<eng::Ref<eng::SceneObject>> list;

    void Poke() { events().push_back(label + ".Poke"); }
    void UseTarget() { target->setActive(false); events().push_back(label + ".used"); }
    void Take(eng::Ref<eng::SceneObject> o) { events().push_back(label + ".Take " + (o ? o->name() : "none")); }

protected:
    void onCreate() override;
    void onEnable() override { record("enable"); }
    void onStart() override { record("start"); }
    void onUpdate() override { record("update"); }
    void onDisable() override { record("disable"); }
    void onDestroy() override { record("destroy"); }

private:
    void record(const char* what) { events().push_back((label.empty() ? name() : label) + "." + what); }
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Builds the scene text and makes it the active scene now.
    eng::Scene& show(const std::string& sceneJson, const std::string& file = "test.json");
    void frames(int n, float dt = 1.0f / 60.0f) { testsupport::frames(*engine, n, dt); }
    eng::SceneObject& obj(const std::string& path) { return testsupport::object(*engine, path); }
    template <class T> T& comp(const std::string& path) { return testsupport::component<T>(*engine, path); }
    std::vector<std::string> take();

    testsupport::LogCapture log_;
    std::unique_ptr<eng::Engine> engine;
};

} // namespace test
