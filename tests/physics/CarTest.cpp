// The test car on flat ground, driven through its wheel colliders.
#include "tests/physics/PhysicsFixture.h"

#include "engine/physics/WheelHit.h"

#include <cmath>
#include <cstring>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsClasses.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/Simulation.h"

using namespace physics_test;

namespace {

// Drops the height, so that movement of the suspension does not count as distance travelled.
glm::vec3 flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

} // namespace

// Both accessors look the car up by path on each call, so they stay right after settled() has
// replaced the scene.
class CarTest : public PhysicsTest {
protected:
    // The car settled on its wheels, facing `yaw` degrees (+ turns +z toward +x).
    void settled(float yaw = 0.0f)
    {
        // The extra text goes straight after the car's position in the JSON, which is why it
        // starts with a comma. A yaw of 30 adds a rotation of [0, 30.000000, 0].
        show(scene({ground(), car(", \"rotation\": [0, " + std::to_string(yaw) + ", 0]")}));
        // Two seconds are 100 steps, enough for the drop from 0.8 m to die out before a test
        // measures anything.
        seconds(2.0f);
    }
    glm::vec3 position() { return obj("Car").transform().position(); }
    glm::vec3 forward() { return obj("Car").transform().forward(); }
};

TEST_F(CarTest, SettlesOnItsSuspensionAndStaysPut)
{
    settled();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(wheel(i).isGrounded()) << "wheel " << i;
    const glm::vec3 start = position();
    // The body hangs at the springs' target: half of 0.3 m of travel under 300 kg a wheel.
    eng::WheelHit hit;
    ASSERT_TRUE(wheel(0).getGroundHit(hit));
    // In the wheel's own space the ground point lies below the mount by the spring's extension
    // plus the radius. With the point at y = -0.5 that gives 0.5 - 0.35 = 0.15 m, and 0.15 / 0.3
    // is half the travel.
    const float travel = (-wheel(0).transform().inverseTransformPoint(hit.point).y - wheel(0).radius) /
                         wheel(0).suspensionDistance;
    EXPECT_NEAR(travel, 0.5f, 0.05f);
    // A quarter of the weight: 1200 * 9.81 / 4 = 2943 N.
    EXPECT_NEAR(hit.force, 1200.0f * 9.81f / 4.0f, 100.0f);
    seconds(10.0f);
    EXPECT_LT(glm::length(position() - start), 0.01f) << "creep over 10 s";
    EXPECT_LT(glm::length(body().velocity()), 1e-3f);
    EXPECT_NEAR(wheel(2).rpm(), 0.0f, 0.5f);
}

TEST_F(CarTest, MotorTorqueDrivesAlongTheWheelsForwardAxis)
{
    struct Case {
        float torque;
        // Multiplying by the sign lets the same lower limits serve forward and reverse.
        float sign;
    };
    for (const Case c : {Case{400.0f, 1.0f}, Case{-400.0f, -1.0f}}) {
        SCOPED_TRACE(c.torque);
        // Loads a new car for each case, so no speed or torque carries over. The 30 degree heading
        // keeps the car's axis apart from the world axes, so a force along world z would show up
        // as drift.
        settled(30.0f);
        const glm::vec3 start = position();
        // Taken before the motor starts, so that later movement is measured against the initial
        // heading.
        const glm::vec3 axis = glm::normalize(flat(wheel(0).transform().forward()));
        motor(c.torque);
        seconds(3.0f);
        const glm::vec3 moved = flat(position() - start);
        EXPECT_GT(glm::dot(moved, axis) * c.sign, 10.0f) << "metres along the wheels' forward axis";
        // Taking away the part along the axis leaves the sideways part of the movement.
        EXPECT_LT(glm::length(moved - axis * glm::dot(moved, axis)), 0.1f) << "drift off the axis";
        EXPECT_GT(wheel(3).rpm() * c.sign, 100.0f);
        EXPECT_GT(glm::dot(forward(), glm::vec3(0, 1, 0)), -0.05f);
        EXPECT_NEAR(glm::dot(obj("Car").transform().up(), glm::vec3(0, 1, 0)), 1.0f, 0.01f) << "stays level";
    }
}

TEST_F(CarTest, BrakeOf6000OnFourWheelsStopsFrom10MetresPerSecondWithinTenMetres)
{
    settled();
    body().setVelocity({0, 0, 10});
    for (int i = 0; i < 4; ++i) wheel(i).brakeTorque = 0.0f;
    steps(1);  // the wheels take up the rolling speed
    const glm::vec3 start = position();
    brake(6000.0f);
    int n = 0;
    // The cap of 500 steps, 10 s, ends the loop if the car never stops. The time check below then
    // fails, since 2.5 s is 125 steps.
    while (glm::length(body().velocity()) > 0.01f && n < 500) {
        steps(1);
        ++n;
    }
    const float distance = glm::length(flat(position() - start));
    // Locked tyres slide on the curve's asymptote (0.5 of the load): about 9 m.
    EXPECT_GT(distance, 7.0f);
    EXPECT_LT(distance, 10.0f);
    EXPECT_LT(n * 0.02f, 2.5f) << "seconds to stop";
    const glm::vec3 stopped = position();
    // Three more seconds with the brakes on show that the stopped car does not creep.
    seconds(3.0f);
    EXPECT_LT(glm::length(position() - stopped), 0.005f) << "held by the brakes";
}

TEST_F(CarTest, PositiveSteerTurnsClockwiseSeenFromAbove)
{
    for (float steerDeg : {15.0f, -15.0f}) {
        SCOPED_TRACE(steerDeg);
        settled();
        motor(300.0f);
        seconds(2.0f);
        const glm::vec3 before = forward();
        steer(steerDeg);
        seconds(2.0f);
        const glm::vec3 after = forward();
        // Seen from above (+y down onto x right, z up the page) clockwise takes +z toward +x.
        const float turn = glm::degrees(std::atan2(after.x, after.z) - std::atan2(before.x, before.z));
        // The product is positive only when turn and steer angle have the same sign, so one check
        // covers left and right. The angles from atan2 wrap at 180 degrees, so the comparison
        // needs a turn of less than half a circle.
        EXPECT_GT(turn * steerDeg, 0.0f);
        EXPECT_GT(std::fabs(turn), 20.0f);
        EXPECT_GT(body().angularVelocity().y * steerDeg, 0.0f);
        EXPECT_NEAR(glm::dot(obj("Car").transform().up(), glm::vec3(0, 1, 0)), 1.0f, 0.02f) << "no roll-over";
        // Steady turn: the yaw rate follows the speed smoothly, without wobble
        // (its step-to-step change does not flip back and forth).
        std::vector<float> rate;
        for (int i = 0; i < 50; ++i) {
            steps(1);
            rate.push_back(body().angularVelocity().y);
        }
        float wobble = 0.0f;
        // The second difference is zero for a constant or evenly changing rate: 0.50, 0.51, 0.52
        // gives 0. A flip such as 0.50, 0.51, 0.50 gives 0.02, ten times the limit. The first and
        // last samples lack a neighbour and are not used as centres.
        for (std::size_t i = 1; i + 1 < rate.size(); ++i)
            wobble = std::max(wobble, std::fabs(rate[i + 1] - 2.0f * rate[i] + rate[i - 1]));
        EXPECT_LT(wobble, 2e-3f) << "rad/s per step, second difference";
    }
}

TEST_F(CarTest, AWheelInTheAirReportsNoGround)
{
    show(scene({ground(), car(", \"position\": [0, 5, 0]")}));
    // One step is enough to query the wheels, and the car falls only millimetres in it. The wheels
    // reach 0.3 + 0.35 = 0.65 m below their mounts, far short of the ground 5 m down.
    steps(1);
    eng::WheelHit hit;
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(wheel(i).isGrounded());
        EXPECT_FALSE(wheel(i).getGroundHit(hit));
        glm::vec3 p;
        glm::quat q;
        wheel(i).getWorldPose(p, q);
        // Fully extended: the centre hangs the whole travel below the mount.
        EXPECT_NEAR(p.y, wheel(i).transform().position().y - 0.3f, 1e-4f);
    }
    // The fall of about 4.5 m takes just under a second, which leaves the rest for settling.
    seconds(2.0f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(wheel(i).isGrounded()) << "lands, wheel " << i;
}

TEST_F(CarTest, WheelsDisabledForATenthOfASecondCarryOnWhenEnabled)
{
    settled();
    motor(300.0f);
    seconds(2.0f);
    const float speed = glm::length(body().velocity());
    ASSERT_GT(speed, 4.0f);
    for (int i = 0; i < 4; ++i) wheel(i).setEnabled(false);
    eng::WheelHit hit;
    // Five steps make 0.1 s, in which the unsupported car sinks roughly 5 cm. Its box rides about
    // 20 cm above the ground, so it does not touch down before the wheels return.
    for (int s = 0; s < 5; ++s) {
        steps(1);
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(wheel(i).getGroundHit(hit));
    }
    for (int i = 0; i < 4; ++i) wheel(i).setEnabled(true);
    seconds(1.0f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(wheel(i).isGrounded()) << "wheel " << i;
    EXPECT_GT(glm::length(body().velocity()), speed) << "drives on";
    EXPECT_NEAR(glm::dot(obj("Car").transform().up(), glm::vec3(0, 1, 0)), 1.0f, 0.01f);
    // The box's underside is 0.3 m below the car's origin, so a car lying on its belly would sit
    // at 0.3. On its springs the origin is near 0.5.
    EXPECT_GT(position().y, 0.3f) << "back on its suspension";
}

TEST_F(CarTest, WorldPoseSteersThenSpinsAndFollowsTheSuspension)
{
    settled();
    steer(30.0f);
    // The torque makes the wheel roll, so the rotation read below holds spin as well as steer.
    motor(200.0f);
    seconds(0.5f);
    glm::vec3 p;
    glm::quat q;
    wheel(0).getWorldPose(p, q);
    // Spin about the axle leaves the axle's direction alone, so only steering may move it.
    // Applying the two rotations in the wrong order would tilt it as the wheel rolls. The limit of
    // 0.999 allows about 2.5 degrees.
    const glm::vec3 axle = q * glm::vec3(1, 0, 0);
    const glm::vec3 expectedAxle = glm::angleAxis(glm::radians(30.0f), obj("Car").transform().up()) *
                                   obj("Car").transform().right();
    EXPECT_GT(glm::dot(axle, expectedAxle), 0.999f) << "the axle turns with the steer angle only";
    eng::WheelHit hit;
    ASSERT_TRUE(wheel(0).getGroundHit(hit));
    EXPECT_NEAR(glm::length(p - hit.point), wheel(0).radius, 0.01f) << "the centre sits one radius above the ground";
}

TEST_F(CarTest, RunsWithTheSameInputsGiveTheSamePositionsBitForBit)
{
    auto run = [this] {
        // The old engine is destroyed first, because the assignment below would otherwise build
        // the new one while the old one still exists. A new engine needs its classes registered
        // again before show() can load them.
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        eng::registerPhysicsClasses(engine->classes());
        engine->classes().add<ContactRecorder>("ContactRecorder").field("label", &ContactRecorder::label);
        show(scene({ground(), car(), R"({"name": "Wall", "position": [3, 1, 25], "components": [{"class": "BoxCollider", "size": [4, 2, 1]}]})"}));
        std::vector<float> trace;
        // Eight seconds of fixed input: motor from 1 s, steering from 3 s, brakes from 6 s.
        for (int s = 0; s < 400; ++s) {
            if (s == 50) motor(500.0f);
            if (s == 150) steer(12.0f);
            if (s == 300) brake(3000.0f);
            steps(1);
            const glm::vec3 p = obj("Car").transform().position();
            trace.insert(trace.end(), {p.x, p.y, p.z});
        }
        return trace;
    };
    const std::vector<float> a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes is stricter than ==, which takes 0.0 and -0.0 as equal. Each step stores
    // three floats, hence i / 3.
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(std::memcmp(&a[i], &b[i], sizeof(float)), 0) << "step " << i / 3 << ": " << a[i] << " vs " << b[i];
}

TEST_F(CarTest, ASidePushBelowTheGripHoldsAndAboveItSlides)
{
    struct Case {
        float force;  // newtons, sideways at the centre of mass, for one second
        float minMoved, maxMoved;
    };
    // The car weighs about 11770 N. The first push is a quarter of that and must hold, the second
    // about two and a half times as much and must slide.
    for (const Case c : {Case{3000.0f, 0.0f, 0.01f}, Case{30000.0f, 0.5f, 100.0f}}) {
        SCOPED_TRACE(c.force);
        settled();
        const glm::vec3 start = position();
        for (int i = 0; i < 50; ++i) {
            body().addForce({c.force, 0, 0});
            steps(1);
        }
        seconds(3.0f);
        const float moved = glm::length(flat(position() - start));
        EXPECT_GE(moved, c.minMoved);
        EXPECT_LE(moved, c.maxMoved);
        EXPECT_NEAR(glm::dot(obj("Car").transform().up(), glm::vec3(0, 1, 0)), 1.0f, 0.05f) << "stays on its wheels";
        EXPECT_LT(glm::length(body().velocity()), 0.05f) << "comes to rest again";
    }
}

TEST_F(CarTest, LongFramesRunSeveralStepsAndTimeScaleZeroRunsNone)
{
    // Starting 3 m up keeps the car falling through both frames, so an unchanged height can only
    // mean that no step ran.
    show(scene({ground(), car(", \"position\": [0, 3, 0]")}));
    eng::Simulation& sim = engine->module<eng::PhysicsWorld>().simulation();
    const std::uint64_t before = sim.stepCount();
    // 0.1 s of frame time holds five steps of 0.02 s.
    engine->runFrame(0.1f);
    EXPECT_EQ(sim.stepCount() - before, 5u);
    const float y = obj("Car").transform().position().y;
    eng::Time::setScale(0.0f);
    engine->runFrame(0.1f);
    EXPECT_EQ(sim.stepCount() - before, 5u);
    EXPECT_EQ(obj("Car").transform().position().y, y) << "nothing moves";
    // The scale is set through a static call and not through this test's engine, so it is put back
    // for the tests that follow.
    eng::Time::setScale(1.0f);
}

TEST_F(CarTest, WheelValuesThatAreNotNumbersDoNotPoisonTheBody)
{
    settled();
    const float nan = std::nanf("");
    // Set directly on the components, these values do not pass the range checks of scene loading.
    // NaN spreads through arithmetic, so one bad wheel force would reach the body's position and
    // velocity.
    wheel(0).spring = nan;
    wheel(1).motorTorque = nan;
    wheel(2).brakeTorque = nan;
    wheel(3).forwardFriction.stiffness = nan;
    wheel(3).radius = nan;
    seconds(1.0f);
    const glm::vec3 p = obj("Car").transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(glm::length(body().velocity())));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(wheel(i).isGrounded()) << "wheel " << i;
}
