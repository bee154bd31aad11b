// The sweeping camera on the cameras fixture's "Sweeper" (pitch 10, roll 5).
#include "tests/game/cameras/CameraFixture.h"

#include "engine/core/Time.h"
#include "game/cameras/Camera.h"

#include <cmath>
#include <vector>

using namespace test;

namespace {
// The local yaw in (-180, 180].
float yawOf(const eng::Transform& t) { return CameraIntroRotation::shorterWay(0.0f, t.localEulerAngles().y); }
} // namespace

TEST(CameraIntroRotationMath, ShorterWayWrapsIntoHalfOpenRange)
{
    struct Case {
        float from, to, d;
    };
    // A half turn comes out as +180 both from 10 to 190 and from 190 to 10, because -180 lies
    // outside the range. From 295 to -65 the plain difference is -360, a whole turn, so nothing is
    // left to do, and 0 to 720.5 drops two whole turns and keeps 0.5.
    const Case cases[] = {{-2, 25, 27},  {295, -65, 0},  {295, 25, 90},  {25, -65, -90}, {10, 190, 180},
                          {190, 10, 180}, {350, 10, 20},  {10, 350, -20}, {0, 720.5f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        EXPECT_NEAR(CameraIntroRotation::shorterWay(c.from, c.to), c.d, 1e-3f);
    }
}

TEST_F(CameraTest, SweepTakesPointNineSecondsThenThreeSecondsATurn)
{
    loadCameras();
    eng::Transform& t = obj("Sweeper").transform();
    // Frames (from the first) at which the yaw sits on a turn's target.
    std::vector<int> reached;
    // The sweep's starting yaw, so that the first frame is held to the same step limit as the
    // later ones.
    float previous = -2.0f;
    // Eight seconds hold exactly three arrivals: 27 degrees at 30 a second end at 0.9 s, and turns
    // of 90 degrees end at about 3.9 s and 6.9 s. The fourth would come at about 9.9 s.
    for (int frame = 1; frame <= 60 * 8; ++frame) {
        frames(1);
        const float yaw = yawOf(t);
        if (frame == 1) {
            EXPECT_NEAR(yaw, -1.5f, 1e-3f) << "starts at -2 and turns in its first frame";
        }
        // Each arrival recorded switches the expected target, so a yaw that rests on its target
        // for another frame is not counted twice.
        const float target = reached.size() % 2 == 0 ? 25.0f : -65.0f;
        if (std::abs(yaw - target) < 1e-3f) reached.push_back(frame);
        EXPECT_LE(std::abs(yaw - previous), 0.5f + 1e-3f) << "at most 30 degrees a second, frame " << frame;
        previous = yaw;
        EXPECT_NEAR(t.localEulerAngles().x, 10.0f, 1e-3f);
        EXPECT_NEAR(t.localEulerAngles().z, 5.0f, 1e-3f);
    }
    ASSERT_EQ(reached.size(), 3u);
    EXPECT_NEAR(reached[0] / 60.0f, 0.9f, 1.5f / 60.0f);
    EXPECT_NEAR((reached[1] - reached[0]) / 60.0f, 3.0f, 1.5f / 60.0f);
    EXPECT_NEAR((reached[2] - reached[1]) / 60.0f, 3.0f, 1.5f / 60.0f);
}

TEST_F(CameraTest, SweepStandsStillAtTimeScaleZeroAndGoesOnAfter)
{
    loadCameras();
    eng::Transform& t = obj("Sweeper").transform();
    frames(10);
    const float yaw = yawOf(t);
    // Ten frames of 0.5 degrees from -2 give 3.
    EXPECT_NEAR(yaw, 3.0f, 1e-3f);
    eng::Time::setScale(0.0f);
    frames(30);
    EXPECT_NEAR(yawOf(t), yaw, 1e-4f);
    eng::Time::setScale(1.0f);
    frames(1);
    EXPECT_NEAR(yawOf(t), yaw + 0.5f, 1e-3f);
}

TEST_F(CameraTest, ALongFrameLandsOnTheTargetAndTheNextEndsTheTurn)
{
    loadCameras();
    eng::Transform& t = obj("Sweeper").transform();
    const float dt = 0.32f;  // 9.6 degrees a frame
    // Two frames reach 17.2, which leaves 7.8 degrees to the target. That is less than one step of
    // 9.6, so the third frame has to stop short at 25, and the fourth goes back to 15.4.
    frames(2, dt);
    EXPECT_NEAR(yawOf(t), -2.0f + 2 * 9.6f, 1e-3f);
    frames(1, dt);
    EXPECT_NEAR(yawOf(t), 25.0f, 1e-4f) << "never past the target";
    frames(1, dt);
    EXPECT_NEAR(yawOf(t), 25.0f - 9.6f, 1e-3f) << "the turn ended and the next moved in the same frame";
}

TEST_F(CameraTest, SweepAtSpeedZeroNeverLeavesItsStart)
{
    loadCameras();
    comp<CameraIntroRotation>("Sweeper").speed = 0.0f;
    frames(120);
    eng::Transform& t = obj("Sweeper").transform();
    EXPECT_NEAR(yawOf(t), -2.0f, 1e-4f);
    // Within 0.1 degrees the turn ends and snaps to its target.
    t.setLocalEulerAngles({10, 24.95f, 5});
    // The yaw was set 0.05 degrees short of 25. At speed 0 no step can close that gap, so reaching
    // 25 shows the snap at work.
    frames(1);
    EXPECT_NEAR(yawOf(t), 25.0f, 1e-4f);
    frames(10);
    EXPECT_NEAR(yawOf(t), 25.0f, 1e-4f) << "the next turn does not move either";
}
