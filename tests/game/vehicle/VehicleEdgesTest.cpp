// Edges of the car that the driving tests do not reach: the anti-roll force,
// the keyboard controller's steering ramp, contact tags, time scale 0 and the
// touch wheel's centre and travel.
#include "tests/game/GameFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Collision.h"
#include "engine/core/ContactDelivery.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/ScreenRect.h"
#include "game/vehicle/Farmun.h"
#include "game/vehicle/Movement.h"
#include "game/vehicle/Movement_Selct_Car.h"
#include "game/vehicle/Movement_Test.h"
#include "game/vehicle/WheelPhysics.h"

#include <cmath>

using namespace test;
using eng::TouchPhase;

namespace {

// Applies one axle's anti-roll force at the physics steps while armed.
class AntiRollProbe : public eng::Behaviour {
public:
    bool armed = false;
    float stiffness = 0.0f, cap = 0.0f;

protected:
    void onFixedUpdate() override
    {
        // Disarmed by default, so the frames that place the cars pass without a push. Once armed,
        // the object must carry both a Movement and a RigidBody, as neither pointer is checked.
        if (!armed) return;
        Movement& m = *getComponent<Movement>();
        vehicle::antiRoll(*getComponent<eng::RigidBody>(), *m.Wheel_Front_L, *m.Wheel_Front_R, stiffness, cap);
    }
};

} // namespace

class VehicleEdgesTest : public GameTest {
protected:
    // The constructor runs before SetUp, so the class is registered before any test adds the
    // component.
    VehicleEdgesTest() { engine->classes().add<AntiRollProbe>("AntiRollProbe"); }
    void SetUp() override
    {
        load();
        frames(60);
    }
    Movement& car() { return comp<Movement_Selct_Car>("Controls").selected(); }
    eng::SceneObject& carObject() { return car().object(); }
};

// Two cars side by side that nothing else steps: one gets the force, the
// other is the control, so the difference after one step is the force's alone.
TEST_F(VehicleEdgesTest, AntiRollForceByCase)
{
    struct Case {
        const char* what;
        bool leftInAir, rightInAir;
        float stiffness, cap;
        bool capped;  // the expected push is the cap
    } cases[] = {
        {"both on the ground, level: no push", false, false, 50000, 3000, false},
        {"left in the air: capped push up at the right", true, false, 50000, 3000, true},
        {"right in the air: capped push up at the left", false, true, 50000, 3000, true},
        {"left in the air, below the cap", true, false, 1000, 3000, false},
        {"both in the air: nothing", true, true, 50000, 3000, false},
    };
    eng::SceneObject* cars[2] = {&obj("Cars/Parse"), &obj("Cars/g405")};
    for (auto* o : cars) {
        o->setActive(true);
        o->addComponent<AntiRollProbe>();
    }
    frames(1);  // first frames: the controllers pick up their wheels
    // Both cars at rest in the same pose over flat ground, 8 m apart.
    auto place = [&] {
        for (int i = 0; i < 2; ++i) {
            // The cars stand at x = 12 and x = 20. Pose and both velocities are reset for each
            // case, because what the last case left behind would show up in the difference.
            cars[i]->transform().setPosition({12.0f + 8.0f * float(i), -0.15f, 0});
            cars[i]->transform().setRotation(glm::quat(1, 0, 0, 0));
            auto& b = *cars[i]->getComponent<eng::RigidBody>();
            b.setVelocity(glm::vec3(0.0f));
            b.setAngularVelocity(glm::vec3(0.0f));
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto* o : cars) {
            Movement& m = *o->getComponent<Movement>();
            // A wheel without ground contact, as a switched-off one reports.
            m.Wheel_Front_L->setEnabled(!c.leftInAir);
            m.Wheel_Front_R->setEnabled(!c.rightInAir);
        }
        place();
        frames(1, 0.02f);  // the same step for both: the wheels find the ground
        Movement& pushed = *cars[0]->getComponent<Movement>();
        bool gl = false, gr = false;
        const float tl = vehicle::suspensionTravel(*pushed.Wheel_Front_L, gl);
        const float tr = vehicle::suspensionTravel(*pushed.Wheel_Front_R, gr);
        ASSERT_EQ(gl, !c.leftInAir);
        ASSERT_EQ(gr, !c.rightInAir);
        // With the left wheel in the air, tl - tr is large enough that 50000 times it passes 3000,
        // so the force is capped at +3000. With the right one in the air the sign flips to -3000.
        const float force = std::clamp((tl - tr) * c.stiffness, -c.cap, c.cap);
        float expectedUp = 0.0f;  // net vertical push on the body
        // A wheel is pushed only while it touches the ground: -force on the left, +force on the
        // right. Left in the air gives +3000, right in the air gives -(-3000) = +3000. With both
        // down the two cancel, and with both up there is nothing to push.
        if (gl) expectedUp += -force;
        if (gr) expectedUp += force;
        if (c.capped) {
            EXPECT_FLOAT_EQ(std::abs(force), c.cap);
        }

        auto* probe = cars[0]->getComponent<AntiRollProbe>();
        probe->stiffness = c.stiffness;
        probe->cap = c.cap;
        // Taken after the settling step, so only the armed step lies between these readings and
        // the next ones.
        const float v0 = cars[0]->getComponent<eng::RigidBody>()->velocity().y;
        const float v1 = cars[1]->getComponent<eng::RigidBody>()->velocity().y;
        probe->armed = true;
        frames(1, 0.02f);  // one physics step
        probe->armed = false;
        // Subtracting the control car's change removes gravity and suspension, which act alike on
        // both.
        const float dvy = (cars[0]->getComponent<eng::RigidBody>()->velocity().y - v0) -
                          (cars[1]->getComponent<eng::RigidBody>()->velocity().y - v1);
        // Change of speed is force times time over mass: a 3000 push for 0.02 s on a mass of 1200
        // would give 0.05 m/s.
        EXPECT_NEAR(dvy, expectedUp * 0.02f / pushed.rb->mass, 2e-4f);
        if (expectedUp != 0.0f) {
            EXPECT_GT(dvy * expectedUp, 0.0f) << "the push goes up";
        }
    }
}

TEST_F(VehicleEdgesTest, KeyboardSteeringRampsWhileHeldAndStepsBackOnceOnRelease)
{
    Movement_Test& keys = *carObject().getComponent<Movement_Test>();
    keys.setEnabled(true);
    frames(1);
    keys.angel = 0;
    eng::Input::injectKey(eng::Key::D, true);
    frames(50, 0.02f);  // one second, one physics step a frame
    // Each step adds 23 * 0.02 = 0.46, and 50 steps make 23.
    EXPECT_NEAR(keys.angel, 23.0f, 1e-3f) << "23 degrees a second";
    frames(100, 0.02f);
    // The clamp to 35 runs first and the step is added after it, so a held key rests at 35.46 and
    // not at 35.
    EXPECT_NEAR(keys.angel, 35.0f + 0.46f, 1e-3f) << "clamped before the increment";
    eng::Input::injectKey(eng::Key::D, false);
    frames(1, 0.02f);
    // The same order on release: 35.46 is clamped to 35, then 0.46 comes off, giving 34.54.
    // Subtracting without the clamp would give 35.00.
    EXPECT_NEAR(keys.angel, 35.0f - 0.46f, 1e-3f) << "one step back in the release frame";
    frames(20, 0.02f);
    EXPECT_NEAR(keys.angel, 35.0f - 0.46f, 1e-3f) << "then it keeps its value";

    // A release in a frame without a physics step takes nothing off.
    eng::Input::injectKey(eng::Key::A, true);
    frames(1, 0.02f);
    // The frame above holds one physics step with the key down; the release frame lasts 0.001 s,
    // too short to bring another.
    const float held = keys.angel;
    eng::Input::injectKey(eng::Key::A, false);
    frames(1, 0.001f);
    EXPECT_FLOAT_EQ(keys.angel, held);
}

TEST_F(VehicleEdgesTest, ContactTagsRaiseFlagsAndLogLines)
{
    // Tags match letter for letter and the kind of contact counts: Mane matters on a collision,
    // Win on a trigger. Mane on a trigger merely lowers the victory flag and logs False, as Car
    // does.
    struct Case {
        const char* tag;
        bool trigger;
        bool dead, victory;
        const char* line;  // "" for none
    } cases[] = {
        {"Mane", false, true, false, "Khord"},  {"mane", false, false, false, ""},
        {"MANE", false, false, false, ""},      {"Win", false, false, false, ""},
        {"Untagged", false, false, false, ""},  {"Win", true, false, true, "True"},
        {"win", true, false, false, "False"},   {"Mane", true, false, false, "False"},
        {"Car", true, false, false, "False"},
    };
    ASSERT_FALSE(carObject().getComponent<Movement_Test>()->enabled()) << "the keyboard controller is off";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << (c.trigger ? " trigger" : " collision"));
        car().bol_Dead = false;
        // The flag starts at the opposite of what a trigger case expects, so the check proves that
        // the callback wrote it.
        car().bol_Victory = !c.victory;  // a trigger other than the goal lowers it
        eng::Log::stopCapture();
        eng::Log::startCapture();
        eng::SceneObject& other = engine->scenes().createObject("Other");
        other.setTag(c.tag);
        auto& collider = other.addComponent<eng::BoxCollider>();
        if (c.trigger) {
            eng::ContactDelivery::triggerEnter(carObject(), collider);
            EXPECT_EQ(car().bol_Victory, c.victory);
        } else {
            eng::Collision hit;
            hit.other = &other;
            hit.otherCollider = &collider;
            car().bol_Victory = false;
            eng::ContactDelivery::collisionEnter(carObject(), hit);
            EXPECT_FALSE(car().bol_Victory);
        }
        EXPECT_EQ(car().bol_Dead, c.dead);
        const auto& lines = eng::Log::captured();
        if (*c.line) {
            // Whole lines are compared, and the count of one fails if two components on the car
            // log the same contact.
            EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(c.line)), 1);
        } else {
            EXPECT_TRUE(lines.empty()) << testing::PrintToString(lines);
        }
        engine->scenes().destroy(other);
        frames(1);
    }
    // Leaving the goal lowers the flag; leaving anything else changes nothing.
    eng::SceneObject& goal = engine->scenes().createObject("Goal");
    goal.setTag("Win");
    auto& zone = goal.addComponent<eng::BoxCollider>();
    car().bol_Victory = true;
    // The obstacle's exit is sent first, while the flag is still up; after the goal's exit there
    // would be nothing left to lower.
    eng::ContactDelivery::triggerExit(carObject(), *obj("Layout/Obstacle").getComponent<eng::BoxCollider>());
    EXPECT_TRUE(car().bol_Victory);
    eng::ContactDelivery::triggerExit(carObject(), zone);
    EXPECT_FALSE(car().bol_Victory);
}

TEST_F(VehicleEdgesTest, HittingAnObstacleLogsKhordFromTheDisabledKeyboardController)
{
    press("Canvas/Pedal");
    for (int i = 0; i < 600 && !car().bol_Dead; ++i) frames(1);
    ASSERT_TRUE(car().bol_Dead);
    EXPECT_TRUE(eng::Log::capturedContains("Khord"));
}

TEST_F(VehicleEdgesTest, AtTimeScaleZeroTheCarStandsStill)
{
    eng::Time::setScale(0.0f);
    const glm::vec3 at = car().transform().position();
    const float pitch = car().audio_Car->pitch();
    press("Canvas/Pedal");
    frames(120);
    // Exact equality holds because no scaled time passes, so the physics takes no step.
    EXPECT_EQ(car().transform().position(), at);
    EXPECT_FLOAT_EQ(car().audio_Car->pitch(), pitch) << "the pitch ramp follows scaled time";
    EXPECT_GT(car().Wheel_Back_L->motorTorque, 0.0f) << "the pedal still sets the torque";
    // The pedal has been held all along, so restoring the scale is enough to set the car moving.
    eng::Time::setScale(1.0f);
    frames(60);
    EXPECT_GT(car().transform().position().z, at.z + 0.5f);
}

TEST_F(VehicleEdgesTest, TheTouchAngleIsMeasuredAroundTheWheelsPivot)
{
    Farmun& wheel = comp<Farmun>("Canvas/Wheel");
    auto& rect = static_cast<eng::ScreenRect&>(obj("Canvas/Wheel").transform());
    rect.setPivot({0.0f, 0.0f});  // the pivot at the lower-left corner, off the rectangle's centre
    frames(1);
    const glm::vec2 pivot(rect.position());
    // With the pivot at the centre, measuring around either point would give the same angles, so
    // the two must be well apart for the checks to mean anything.
    ASSERT_GT(glm::length(rect.screenCenter() - pivot), 50.0f);
    // Up is 0, and the angle grows counterclockwise: left is 90, right is -90.
    EXPECT_NEAR(wheel.GetTouchAngle(pivot + glm::vec2(0, 80)), 0.0f, 1e-3f);
    EXPECT_NEAR(wheel.GetTouchAngle(pivot + glm::vec2(-80, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(wheel.GetTouchAngle(pivot + glm::vec2(80, 0)), -90.0f, 1e-3f);
}

TEST_F(VehicleEdgesTest, AWheelWithNegativeTravelDoesNotTurn)
{
    Farmun& wheel = comp<Farmun>("Canvas/Wheel");
    wheel.maxSteerAngle = -200.0f;
    const glm::vec2 c = centerOf("Canvas/Wheel");
    touch(7, TouchPhase::Began, c + glm::vec2(0, 60));
    frames(1);
    for (int i = 1; i <= 6; ++i) {
        // The finger starts straight above the centre and circles counterclockwise in 20 degree
        // steps, from 110 at i = 1 to 210 at i = 6. That is 120 degrees of turning which the
        // negative travel must hold at 0.
        const float a = glm::radians(90.0f + 20.0f * float(i));
        touch(7, TouchPhase::Moved, c + 60.0f * glm::vec2(std::cos(a), std::sin(a)));
        frames(1);
    }
    EXPECT_FLOAT_EQ(wheel.steerValue, 0.0f);
    EXPECT_FLOAT_EQ(obj("Canvas/Wheel").transform().localEulerAngles().z, 0.0f);
    touch(7, TouchPhase::Ended, c);
    frames(1);
    // NaN compares unequal even to itself, so the steering angle that reaches the collider is
    // tested with isnan.
    EXPECT_FALSE(std::isnan(car().Wheel_Front_L->steerAngle));
}
