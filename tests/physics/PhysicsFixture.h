#pragma once
// A running engine with the physics classes, a recorder of contact
// notifications and a test car: 1200 kg, a box body, four wheel colliders.
#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Collision.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace physics_test {

// Every contact notification of its object as "label:kind:other".
class ContactRecorder : public eng::Behaviour {
public:
    std::string label;
    static std::vector<std::string>& log();

protected:
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest();
    ~PhysicsTest() override;

    // Loads the scene text as the active scene.
    void show(const std::string& sceneJson);
    // Physics steps of 0.02 s, one frame each.
    void steps(int n);
    void seconds(float s) { steps(static_cast<int>(s / 0.02f + 0.5f)); }
    eng::SceneObject& obj(const std::string& path) { return testsupport::object(*engine, path); }

    // Scene text pieces.
    static std::string ground();  // static box, top at y = 0
    static std::string car(const std::string& extra = {});  // "Car" at the origin, a little above ground
    static std::string scene(std::initializer_list<std::string> objects);

    // The test car's parts.
    eng::RigidBody& body();
    eng::WheelCollider& wheel(int i);  // 0 front left, 1 front right, 2 rear left, 3 rear right
    void motor(float torque);
    void brake(float torque);
    void steer(float degrees);

    testsupport::LogCapture log_;
    std::unique_ptr<eng::Engine> engine;
};

} // namespace physics_test
