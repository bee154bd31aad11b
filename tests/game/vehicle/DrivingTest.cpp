// The car on the real physics: the pedal drives it along its heading in D and
// back in R; the obstacle and the goal raise its flags; the blink.
#include "tests/game/GameFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/Anti_Wheel.h"
#include "game/vehicle/Movement.h"
#include "game/vehicle/Movement_Selct_Car.h"

using namespace test;

class DrivingTest : public GameTest {
protected:
    void SetUp() override
    {
        // Every test starts from a car at rest: the fall onto the suspension would otherwise count
        // as movement in the positions they compare.
        load();
        frames(60);  // settle on the suspension
    }
    Movement& car() { return comp<Movement_Selct_Car>("Controls").selected(); }
    glm::vec3 carPos() { return car().transform().position(); }
};

TEST_F(DrivingTest, SettlesWithoutCreeping)
{
    const glm::vec3 a = carPos();
    frames(300);
    const glm::vec3 b = carPos();
    // The length covers all three axes, so slow sinking on the suspension fails as well as
    // rolling. The limit is 1 cm over 300 frames, five seconds at 1/60 s.
    EXPECT_LT(glm::length(b - a), 0.01f);
    EXPECT_FALSE(car().bol_Dead || car().bol_Victory);
}

TEST_F(DrivingTest, PedalDrivesForwardInDAndBackInR)
{
    const glm::vec3 start = carPos();
    press("Canvas/Pedal");
    frames(60);
    release("Canvas/Pedal");
    frames(1);
    const glm::vec3 forward = carPos() - start;
    EXPECT_GT(forward.z, 3.0f) << "along the car's heading (+z)";
    EXPECT_LT(std::abs(forward.x), 0.3f);

    comp<eng::Slider>("Canvas/Gear").setValue(1.0f);
    // The car is still rolling forward in +z, so it is braked before the reference position is
    // taken; the leftover roll would otherwise eat into the distance reversed.
    press("Canvas/Brake");
    frames(90);
    release("Canvas/Brake");
    const glm::vec3 stopped = carPos();
    press("Canvas/Pedal");
    frames(60);
    release("Canvas/Pedal");
    EXPECT_LT(carPos().z - stopped.z, -2.0f) << "reverse";
}

TEST_F(DrivingTest, HittingTheObstacleRaisesDefeatAndRemembersItsRenderer)
{
    press("Canvas/Pedal");
    // Stops at the first frame with the flag set, or after 600 frames; the assertion below tells
    // the two apart.
    for (int i = 0; i < 600 && !car().bol_Dead; ++i) frames(1);
    ASSERT_TRUE(car().bol_Dead);
    EXPECT_FALSE(car().bol_Victory);
    ASSERT_TRUE(car().rnd);
    EXPECT_EQ(&car().rnd->object(), &obj("Layout/Obstacle"));
}

TEST_F(DrivingTest, EnteringTheGoalRaisesVictoryAndLeavingLowersIt)
{
    eng::Log::startCapture();
    Movement& m = car();
    // Speed is cleared so the car stays inside the goal for the frames below and does not drift
    // out.
    m.rb->setVelocity({0, 0, 0});
    m.transform().setPosition(obj("Layout/Goal").transform().position() - glm::vec3(0, 1.4f, 0));
    frames(3);
    EXPECT_TRUE(m.bol_Victory);
    EXPECT_TRUE(eng::Log::capturedContains("True"));
    m.transform().setPosition({-10, 0.2f, 0});
    frames(3);
    EXPECT_FALSE(m.bol_Victory);
}

TEST_F(DrivingTest, BlinkAlternatesRedAndWhiteOnTheObstacle)
{
    Movement& m = car();
    eng::Renderer& r = comp<eng::Renderer>("Layout/Obstacle");
    m.rnd = &r;
    auto& panel = comp<Movement_Selct_Car>("Controls");  // any behaviour can own the routine
    panel.startRoutine(m.enum_Dead_Mane());
    // No frame has run yet: the routine works up to its first wait inside startRoutine, so red is
    // set at once. The colour then changes about once a second: 61 frames of 1/60 s reach white,
    // 60 more reach red again.
    EXPECT_EQ(r.material().color("_BaseColor"), glm::vec4(1, 0, 0, 1));
    frames(61);
    EXPECT_EQ(r.material().color("_BaseColor"), glm::vec4(1, 1, 1, 1));
    frames(60);
    EXPECT_EQ(r.material().color("_BaseColor"), glm::vec4(1, 0, 0, 1));
}

TEST_F(DrivingTest, BlinkWithoutARendererEndsAtOnce)
{
    Movement& m = car();
    m.rnd = nullptr;
    auto& owner = comp<Movement_Selct_Car>("Controls");
    const size_t before = engine->scheduler().routineCount();
    owner.startRoutine(m.enum_Dead_Mane());
    // Read without running a frame, so the routine must have finished within startRoutine and not
    // merely at its next step.
    EXPECT_EQ(engine->scheduler().routineCount(), before);
}

TEST_F(DrivingTest, ProbingIgnoresTheCarAndTriggersButRisesOnAnIntrusion)
{
    Anti_Wheel& probe = comp<Anti_Wheel>("Cars/g206/Wheels/FL");
    eng::WheelCollider& wheel = *car().Wheel_Front_L;
    EXPECT_NEAR(wheel.radius, probe.restRadius(), 1e-3f) << "flat ground under the wheel keeps the radius";
    // A trigger around the wheel adds nothing.
    eng::SceneObject& zone = engine->scenes().instantiate(obj("Layout/Goal"), nullptr);
    zone.transform().setPosition(car().Front_L->transform().position());
    frames(10);
    EXPECT_NEAR(wheel.radius, probe.restRadius(), 1e-3f);
    // A kerb pushed into the wheel lifts it.
    eng::SceneObject& kerb = engine->scenes().instantiate(obj("Layout/Obstacle"), nullptr);
    kerb.transform().setLocalScale({0.4f, 0.2f, 0.4f});
    // The block reaches into the wheel from below and ahead, 0.25 under the wheel's position and
    // 0.25 in front. The probe answers by enlarging the wheel's radius; more than 1 cm is
    // expected.
    kerb.transform().setPosition(car().Front_L->transform().position() + glm::vec3(0, -0.25f, 0.25f));
    frames(5);
    EXPECT_GT(wheel.radius, probe.restRadius() + 0.01f);
}
