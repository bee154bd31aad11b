// The follow camera on the cameras fixture, driven by raw fingers: orbit,
// pinch, dead zone, following, and the stored view.
#include "tests/game/cameras/CameraFixture.h"

#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Preferences.h"
#include "game/GameClasses.h"
#include "tests/support/TempDir.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <unistd.h>

using namespace test;
using eng::Preferences;
using eng::Transform;

namespace {

float turnBetween(const glm::quat& a, const glm::quat& b)
{
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// The line logged right after "Starreee", or "" if there is none.
std::string loadLine()
{
    const auto& lines = eng::Log::captured();
    auto it = std::find(lines.rbegin(), lines.rend(), "Starreee");
    if (it == lines.rend() || it == lines.rbegin()) return "";
    return *std::prev(it);
}

} // namespace

TEST_F(CameraTest, FreshDeviceStartsAtPitchFortyAndStoresTheViewAfterTheFirstFrame)
{
    loadCameras();
    // The fixture sets yawOffset 15, distance 6 and pitch 10; loading replaces the pitch.
    EXPECT_EQ(loadLine(), "LOAD CAMERA : 15 40 6");
    EXPECT_FLOAT_EQ(cam().yawOffsetValue(), 15.0f);
    EXPECT_FLOAT_EQ(cam().pitchValue(), 40.0f);
    EXPECT_FLOAT_EQ(cam().distanceValue(), 6.0f);
    EXPECT_FALSE(Preferences::hasKey("savePitch"));
    frames(1);
    EXPECT_FLOAT_EQ(Preferences::getFloat("saveYawOffset", -1), 15.0f);
    EXPECT_FLOAT_EQ(Preferences::getFloat("savePitch", -1), 40.0f);
    EXPECT_FLOAT_EQ(Preferences::getFloat("saveDistance", -1), 6.0f);
    EXPECT_FLOAT_EQ(cam().savePitch, 40.0f);

    Preferences::deleteAll();
    cam().setEnabled(false);
    EXPECT_FLOAT_EQ(Preferences::getFloat("savePitch", -1), 40.0f) << "disabling stores the view again";
}

// A stored pitch or distance outside the camera's own clamps (the fixture's
// -20..70 and 3..8) reads as missing, as do a yaw offset so far out that an
// orbit could no longer move it; the bounds themselves and an unwrapped yaw
// load as they are. Each case stores one value and leaves the others missing.
TEST_F(CameraTest, StoredValuesOutsideTheClampsReadAsMissing)
{
    struct Case {
        const char* key;
        float stored;
        const char* line;  // what the load logs: yaw offset, pitch, distance
    } cases[] = {
        {"savePitch", 70.0f, "LOAD CAMERA : 15 70 6"},
        {"savePitch", -20.0f, "LOAD CAMERA : 15 -20 6"},
        {"savePitch", 90.0f, "LOAD CAMERA : 15 40 6"},
        {"savePitch", -20.5f, "LOAD CAMERA : 15 40 6"},
        {"savePitch", 3e38f, "LOAD CAMERA : 15 40 6"},
        {"savePitch", -3e38f, "LOAD CAMERA : 15 40 6"},
        {"saveDistance", 3.0f, "LOAD CAMERA : 15 40 3"},
        {"saveDistance", 8.0f, "LOAD CAMERA : 15 40 8"},
        {"saveDistance", 20.0f, "LOAD CAMERA : 15 40 6"},
        {"saveDistance", 2.5f, "LOAD CAMERA : 15 40 6"},
        {"saveDistance", 3e38f, "LOAD CAMERA : 15 40 6"},
        {"saveDistance", -3e38f, "LOAD CAMERA : 15 40 6"},
        {"saveYawOffset", 400.0f, "LOAD CAMERA : 400 40 6"},
        {"saveYawOffset", -7200.5f, "LOAD CAMERA : -7200.5 40 6"},
        {"saveYawOffset", 3e38f, "LOAD CAMERA : 15 40 6"},
        {"saveYawOffset", -3e38f, "LOAD CAMERA : 15 40 6"},
    };
    bool loaded = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
        if (loaded) cam().setEnabled(false);  // its last store comes now, not when the next load unloads it
        loaded = true;
        Preferences::deleteAll();
        Preferences::setFloat(c.key, c.stored);
        loadCameras();
        EXPECT_EQ(loadLine(), c.line);
        frames(2);
        const glm::vec3 p = obj("Main Camera").transform().position();
        const glm::quat q = obj("Main Camera").transform().rotation();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
        EXPECT_LE(glm::length(p), 100.0f) << "the camera stays near the car";
    }
}

TEST_F(CameraTest, AStoredValueThatIsNotANumberOrInfiniteReadsAsMissing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    bool loaded = false;
    for (float bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        if (loaded) cam().setEnabled(false);  // its last store comes now, not when the next load unloads it
        loaded = true;
        Preferences::setFloat("saveYawOffset", bad);
        Preferences::setFloat("savePitch", bad);
        Preferences::setFloat("saveDistance", bad);
        loadCameras();
        EXPECT_EQ(loadLine(), "LOAD CAMERA : 15 40 6");
        frames(2);
        const glm::vec3 p = obj("Main Camera").transform().position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_FLOAT_EQ(Preferences::getFloat("savePitch"), 40.0f) << "and the good view is stored";
    }
}

TEST_F(CameraTest, StoredViewIsRestoredByTheNextRun)
{
    const testsupport::TempDir dir("clearance-cams-view");
    const std::string file = dir.file("prefs.json");
    engine->module<Preferences>().open(file);
    loadCameras();
    frames(1);
    down(1, kOpen);
    frames(1);
    move(1, kOpen + glm::vec2(100, -50));
    frames(1);
    up(1, kOpen + glm::vec2(100, -50));
    frames(1);
    ASSERT_FLOAT_EQ(cam().yawOffsetValue(), 35.0f);
    ASSERT_FLOAT_EQ(cam().pitchValue(), 50.0f);

    // A new engine on the same file, as the next run of the game.
    engine.reset();
    engine = std::make_unique<eng::Engine>(CLEARANCE_ASSETS);
    engine->module<Preferences>().open(file);
    eng::CommandLine options;
    options.headless = true;
    eng::App::setUp(*engine, options, registerGameClasses);
    loadCameras();
    EXPECT_EQ(loadLine(), "LOAD CAMERA : 35 50 6");
    EXPECT_FLOAT_EQ(cam().yawOffsetValue(), 35.0f);
    EXPECT_FLOAT_EQ(cam().pitchValue(), 50.0f);
    EXPECT_FLOAT_EQ(cam().distanceValue(), 6.0f);
    engine.reset();
}

TEST_F(CameraTest, OneFingerOrbitsByItsMovementTimesTheSensitivity)
{
    loadCameras();
    frames(1);
    struct Case {
        glm::vec2 d;  // pixels, y up
        float yaw;    // expected change
        float pitch;  // expected value after the clamp to [-20, 70]
    };
    // The pitch starts at 40.
    const Case cases[] = {
        {{50, 0}, 10, 40},   {{-25, 0}, -5, 40},     {{0, 30}, 0, 34},  {{0, -30}, 0, 40},
        {{20, 25}, 4, 35},   {{0, -200}, 0, 70},     {{0, 600}, 0, -20}, {{0, -300}, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.d.x << ", " << c.d.y);
        const float yaw = cam().yawOffsetValue();
        down(1, kOpen);
        frames(1);
        EXPECT_FLOAT_EQ(cam().yawOffsetValue(), yaw) << "a touch that has just begun does not orbit";
        move(1, kOpen + c.d);
        frames(1);
        EXPECT_NEAR(cam().yawOffsetValue(), yaw + c.yaw, 1e-4f);
        EXPECT_NEAR(cam().pitchValue(), c.pitch, 1e-4f);
        EXPECT_FLOAT_EQ(cam().distanceValue(), 6.0f) << "one finger never zooms";
        EXPECT_FLOAT_EQ(Preferences::getFloat("saveYawOffset"), cam().yawOffsetValue());
        up(1, kOpen + c.d);
        frames(2);
    }

    // Ten drags of 200 pixels to the right: 400 degrees, stored as they are.
    const float yaw = cam().yawOffsetValue();
    for (int i = 0; i < 10; ++i) {
        down(1, {100, 380});
        frames(1);
        move(1, {300, 380});
        frames(1);
        up(1, {300, 380});
        frames(2);
    }
    EXPECT_NEAR(cam().yawOffsetValue(), yaw + 400.0f, 1e-3f);
    EXPECT_GT(Preferences::getFloat("saveYawOffset"), 360.0f);
}

TEST_F(CameraTest, TwoFingersPinchTheDistanceWithinItsBounds)
{
    loadCameras();
    frames(1);
    struct Case {
        const char* what;
        int fingers;
        glm::vec2 firstMove;   // of finger 1
        glm::vec2 secondMove;  // of finger 2
        float distance;        // expected, from 6 and on from case to case; bounds [3, 8]
        float yawChange;
    };
    const Case cases[] = {
        {"spread 50", 2, {0, 0}, {50, 0}, 5, 0},
        {"close 100", 2, {0, 0}, {-100, 0}, 7, 0},
        {"close 100 past the upper bound", 2, {0, 0}, {-100, 0}, 8, 0},
        {"spread 400 past the lower bound", 2, {0, 0}, {400, 0}, 3, 0},
        {"close 50 with the first finger: orbit and zoom", 2, {50, 0}, {0, 0}, 4, 10},
        {"three fingers never zoom", 3, {0, 0}, {150, 0}, 4, 0},
    };
    const glm::vec2 a{400, 380}, b{800, 380}, c{640, 500};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const float yaw = cam().yawOffsetValue();
        down(1, a);
        down(2, b);
        if (k.fingers == 3) down(3, c);
        frames(1);
        if (k.firstMove != glm::vec2(0)) move(1, a + k.firstMove);
        if (k.secondMove != glm::vec2(0)) move(2, b + k.secondMove);
        frames(1);
        EXPECT_NEAR(cam().distanceValue(), k.distance, 1e-4f);
        EXPECT_NEAR(cam().yawOffsetValue(), yaw + k.yawChange, 1e-4f);
        up(1, a + k.firstMove);
        up(2, b + k.secondMove);
        if (k.fingers == 3) up(3, c);
        frames(2);
    }
}

TEST_F(CameraTest, AFirstFingerOnAWidgetBlocksOrbitZoomAndThePitchClamp)
{
    loadCameras();
    cam().maxY = 30.0f;  // the loaded pitch 40 is above it: a touch step that runs clamps it
    const glm::vec2 plain = centerOf("Canvas/Plain");
    down(1, plain);
    frames(1);
    down(2, kOpen);
    frames(1);
    move(2, kOpen + glm::vec2(-120, 40));
    frames(1);
    move(1, plain + glm::vec2(20, 0));  // still on the widget
    frames(1);
    EXPECT_FLOAT_EQ(cam().yawOffsetValue(), 15.0f);
    EXPECT_FLOAT_EQ(cam().distanceValue(), 6.0f);
    EXPECT_FLOAT_EQ(cam().pitchValue(), 40.0f) << "not even the clamp runs";
    up(2, kOpen);
    up(1, plain);
    frames(1);
    EXPECT_FLOAT_EQ(cam().pitchValue(), 40.0f) << "the lifting finger is still listed this frame";
    frames(1);
    EXPECT_FLOAT_EQ(cam().pitchValue(), 30.0f);

    // A second finger on the widget blocks nothing.
    down(1, kOpen);
    down(2, plain);
    frames(1);
    move(1, kOpen + glm::vec2(50, 0));
    frames(1);
    EXPECT_NEAR(cam().yawOffsetValue(), 25.0f, 1e-4f);
    const float before = glm::length(kOpen - plain);
    const float now = glm::length(kOpen + glm::vec2(50, 0) - plain);
    EXPECT_NEAR(cam().distanceValue(), 6.0f - (now - before) * 0.02f, 1e-4f) << "and zooms";
}

TEST_F(CameraTest, WithoutAnEventSystemWidgetsDoNotBlockTheCamera)
{
    loadCameras();
    obj("EventSystem").setActive(false);
    frames(1);
    const glm::vec2 plain = centerOf("Canvas/Plain");
    down(1, plain);
    frames(1);
    move(1, plain + glm::vec2(-50, 0));
    frames(1);
    EXPECT_NEAR(cam().yawOffsetValue(), 5.0f, 1e-4f);
}

TEST_F(CameraTest, FollowDampsThePositionAndTurnsTowardTheView)
{
    loadCameras();
    Transform& self = obj("Main Camera").transform();
    Transform& target = obj("Target").transform();
    const glm::vec3 startPos = self.position();
    const glm::quat startRot = self.rotation();
    // The target's heading 30 plus the yaw offset 15, pitch 40, distance 6.
    const glm::quat view = Transform::fromEuler({40, 45, 0});
    const glm::vec3 goal = target.position() - (view * glm::vec3(0, 0, 1)) * 6.0f;

    frames(1);
    // From rest, one critically damped step of smoothing time 0.08 s leaves
    // (1 + x) / (1 + x + 0.48x² + 0.235x³) of the way, x = dt * 2 / 0.08.
    const float x = (1.0f / 60.0f) * 2.0f / 0.08f;
    const float left = (1 + x) / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 expected = goal + (startPos - goal) * left;
    EXPECT_NEAR(glm::length(self.position() - expected), 0.0f, 1e-3f);
    // The rotation covers dt * 10 of the remaining turn.
    EXPECT_NEAR(turnBetween(self.rotation(), view), turnBetween(startRot, view) * (1.0f - 10.0f / 60.0f), 0.05f);

    frames(180);
    EXPECT_NEAR(glm::length(self.position() - goal), 0.0f, 1e-3f);
    EXPECT_NEAR(turnBetween(self.rotation(), view), 0.0f, 0.05f);

    // At time scale 0 the camera stands still while touches still change and store the view.
    target.setPosition(target.position() + glm::vec3(5, 0, 0));
    eng::Time::setScale(0.0f);
    const glm::vec3 frozen = self.position();
    down(1, kOpen);
    frames(1);
    move(1, kOpen + glm::vec2(100, 0));
    frames(5);
    EXPECT_EQ(self.position(), frozen);
    EXPECT_NEAR(cam().yawOffsetValue(), 35.0f, 1e-4f);
    EXPECT_NEAR(Preferences::getFloat("saveYawOffset"), 35.0f, 1e-4f);
    up(1, kOpen + glm::vec2(100, 0));
    eng::Time::setScale(1.0f);

    // A frame of 0.1 s turns straight to the view.
    frames(1, 0.1f);
    EXPECT_LT(turnBetween(self.rotation(), Transform::fromEuler({40, 65, 0})), 1e-3f);
}

