#pragma once
// The real engine and game classes on a fixture scene, driven through the
// input module as fingers and keys would.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"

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
    void frames(int n, float dt = 1.0f / 60.0f);
    eng::SceneObject& obj(const std::string& path);
    template <class T> T& comp(const std::string& path)
    {
        T* c = obj(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    glm::vec2 centerOf(const std::string& path);
    // A finger of its own on a widget's centre.
    void press(const std::string& path);
    void release(const std::string& path);
    void touch(int64_t finger, eng::TouchPhase phase, glm::vec2 at);

    std::unique_ptr<eng::Engine> engine;
};

} // namespace test
