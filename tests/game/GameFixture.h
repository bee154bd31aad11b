#pragma once
// The real engine and game classes on a fixture scene, driven through the
// input module as fingers and keys would.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"
#include "tests/support/Touches.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace test {

class GameTest : public ::testing::Test {
protected:
    GameTest();
    ~GameTest() override;

    // Loads a fixture scene (tests/game/fixtures/NAME) with the preferences set
    // up by `prefs` first.
    void load(const std::string& fixture = "driving.json");
    void frames(int n, float dt = 1.0f / 60.0f) { testsupport::frames(*engine, n, dt); }
    eng::SceneObject& obj(const std::string& path) { return testsupport::object(*engine, path); }
    template <class T> T& comp(const std::string& path) { return testsupport::component<T>(*engine, path); }
    glm::vec2 centerOf(const std::string& path) { return testsupport::Touches::centreOf(*engine, path); }
    // A finger of its own on a widget's centre; click() is press, a frame,
    // release, a frame.
    void press(const std::string& path) { touches_.press(*engine, path); }
    void release(const std::string& path) { touches_.release(*engine, path); }
    void click(const std::string& path) { touches_.click(*engine, path); }
    void touch(int64_t finger, eng::TouchPhase phase, glm::vec2 at);

    testsupport::LogCapture log_;
    std::unique_ptr<eng::Engine> engine;

private:
    testsupport::Touches touches_;
};

} // namespace test
