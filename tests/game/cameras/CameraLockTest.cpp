// The lock manager and the lock controls: a finger on a control keeps the
// view still, and after the release the view waits until every finger lifts.
#include "tests/game/cameras/CameraFixture.h"

#include "engine/core/ClassRegistry.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Slider.h"
#include "game/cameras/Camera_Maneg.h"
#include "game/cameras/Script_Camera_Off.h"

#include <algorithm>

using namespace test;

namespace {
// Counts captured lines that are exactly "Down". The count runs over the whole log, so the tests
// compare running totals: a second press makes it 2.
long downLines()
{
    const auto& lines = eng::Log::captured();
    return std::count(lines.begin(), lines.end(), "Down");
}
} // namespace

TEST_F(CameraTest, OperationsByNameSetTheTwoFlags)
{
    loadCameras();
    frames(1);
    struct Case {
        const char* object;
        const char* op;
        bool lockBefore, waitBefore;
        bool lock, wait;
    };
    // Locking leaves the wait flag as it was, while unlocking clears the lock and sets the wait
    // flag. The rows that start with the wait flag set show that neither Down_Camera nor
    // LockCamera clears it.
    const Case cases[] = {
        {"CameraLock", "LockCamera", false, false, true, false},
        {"CameraLock", "LockCamera", false, true, true, true},
        {"CameraLock", "UnlockCamera", true, false, false, true},
        {"Canvas/Pad", "Down_Camera", false, true, true, true},
        {"Canvas/Pad", "Up_Camera", true, false, false, true},
        {"Canvas/Pad", "Up_Camera", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.object << " " << c.op);
        cam().lockCamera = c.lockBefore;
        cam().waitForTouchRelease = c.waitBefore;
        // The manager is looked up first. An object without one gives null and falls through to
        // the lock control, so one loop can drive both classes through the registry.
        eng::Component* target = obj(c.object).getComponent<Camera_Maneg>();
        if (!target) target = obj(c.object).getComponent<Script_Camera_Off>();
        ASSERT_TRUE(engine->classes().call(*target, c.op));
        EXPECT_EQ(cam().lockCamera, c.lock);
        EXPECT_EQ(cam().waitForTouchRelease, c.wait);
    }
    EXPECT_EQ(downLines(), 0) << "only the pointer event logs";
}

TEST_F(CameraTest, ADragThatMeetsAControlStopsUntilEveryFingerHasLifted)
{
    loadCameras();
    frames(1);
    down(1, kOpen);
    frames(1);
    move(1, kOpen + glm::vec2(50, 0));
    frames(1);
    // 50 pixels at 0.2 degrees each take the yaw from 15 to 25. This is an assertion because the
    // later checks compare against 25 and mean nothing if the drag did not orbit at first.
    ASSERT_NEAR(cam().yawOffsetValue(), 25.0f, 1e-4f);

    press("Canvas/Pad");
    frames(1);
    EXPECT_EQ(downLines(), 1);
    EXPECT_TRUE(cam().lockCamera);
    // The dragging finger goes on moving while another one holds the control. Without the lock,
    // these 100 pixels would add 20 degrees.
    move(1, kOpen + glm::vec2(150, 0));
    frames(1);
    EXPECT_NEAR(cam().yawOffsetValue(), 25.0f, 1e-4f) << "locked";

    release("Canvas/Pad");
    frames(1);
    EXPECT_FALSE(cam().lockCamera);
    EXPECT_TRUE(cam().waitForTouchRelease);
    // The lock is off by now, so the wait flag alone keeps this move from turning the view.
    move(1, kOpen + glm::vec2(250, 0));
    frames(1);
    EXPECT_NEAR(cam().yawOffsetValue(), 25.0f, 1e-4f) << "waiting: the dragging finger is still down";

    up(1, kOpen + glm::vec2(250, 0));
    frames(1);
    EXPECT_TRUE(cam().waitForTouchRelease) << "the lifted finger is listed in this frame";
    frames(1);
    EXPECT_FALSE(cam().waitForTouchRelease) << "cleared in the first frame without touches";

    down(1, kOpen);
    frames(1);
    // 25 plus 10 is 35: the 200 pixels dragged while locked and waiting are dropped, not saved up
    // and applied once the view is free.
    move(1, kOpen + glm::vec2(50, 0));
    frames(1);
    EXPECT_NEAR(cam().yawOffsetValue(), 35.0f, 1e-4f) << "free again";
    EXPECT_EQ(downLines(), 1);
}

TEST_F(CameraTest, TwoControlsReleasedOneAfterTheOther)
{
    loadCameras();
    frames(1);
    press("Canvas/Pad");
    frames(1);
    press("Canvas/Pad2");
    frames(1);
    EXPECT_EQ(downLines(), 2);
    // There is one lock flag for both controls, so the first release clears it although Pad2 is
    // still held. From here the wait flag keeps the view still, and it lasts because a finger is
    // still down.
    release("Canvas/Pad");
    frames(1);
    EXPECT_FALSE(cam().lockCamera) << "the locks are not counted";
    EXPECT_TRUE(cam().waitForTouchRelease);
    frames(3);
    EXPECT_TRUE(cam().waitForTouchRelease) << "the second finger is still down";
    release("Canvas/Pad2");
    // The wait outlasts the frame of the last release, since the lifted finger is still listed in
    // it. The next frame has no touches and ends the wait.
    frames(1);
    EXPECT_TRUE(cam().waitForTouchRelease);
    frames(1);
    EXPECT_FALSE(cam().waitForTouchRelease);
    EXPECT_FALSE(cam().lockCamera);
}

TEST_F(CameraTest, APressThatSlidesOffItsControlNeverMovesTheView)
{
    loadCameras();
    frames(1);
    const glm::vec2 pad = centerOf("Canvas/Pad");
    down(1, pad);
    frames(1);
    EXPECT_TRUE(cam().lockCamera);
    // Off the control and across the open screen, a frame at a time.
    for (int i = 1; i <= 20; ++i) {
        // The last step is 500 pixels across and 200 up, the point where the finger lifts below.
        // At 0.2 degrees a pixel the slide would turn the yaw by 100 degrees if the lock let it
        // through.
        move(1, pad + glm::vec2(25.0f * float(i), 10.0f * float(i)));
        frames(1);
    }
    EXPECT_FLOAT_EQ(cam().yawOffsetValue(), 15.0f);
    EXPECT_FLOAT_EQ(cam().pitchValue(), 40.0f);
    up(1, pad + glm::vec2(500, 200));
    frames(1);
    EXPECT_FALSE(cam().lockCamera) << "the release reaches the control wherever the finger lifts";
    EXPECT_TRUE(cam().waitForTouchRelease);
    frames(1);
    EXPECT_FALSE(cam().waitForTouchRelease);
    EXPECT_FLOAT_EQ(cam().yawOffsetValue(), 15.0f);
}

TEST_F(CameraTest, ChangingFlipsTheSliderThroughItsNotifyingSetter)
{
    loadCameras();
    frames(1);
    auto& slider = comp<eng::Slider>("Canvas/Gear");
    auto& control = comp<Script_Camera_Off>("Canvas/Pad");
    struct Case {
        float before, after;
    };
    // Of these values only 0 flips to 1. Even 0.999 goes to 0, so a slider between its ends counts
    // as on. The results are compared exactly, because the setter is expected to land on 0 or 1
    // itself.
    const Case cases[] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.999f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // The quiet setter puts the slider in place without running its binding, and the flag is
        // cleared after it. A lock seen below can then come only from Changing_.
        slider.setValueWithoutNotify(c.before);
        cam().lockCamera = false;
        control.Changing_();
        EXPECT_EQ(slider.value(), c.after);
        EXPECT_TRUE(cam().lockCamera) << "the slider's value-changed binding ran";
    }
}

TEST_F(CameraTest, TheFrameThatEndsTheWaitDoesNothingElse)
{
    loadCameras();
    cam().maxY = 30.0f;  // the loaded pitch 40 is above it: any touch step that gets through clamps it
    // Called directly with no finger down, this sets the wait flag, and the very next frame,
    // having no touches, clears it. The pitch tells whether the touch step ran as well: it is
    // still 40 in that frame and drops to 30 in the one after.
    comp<Script_Camera_Off>("Canvas/Pad").Up_Camera();
    frames(1);
    EXPECT_FALSE(cam().waitForTouchRelease);
    EXPECT_FLOAT_EQ(cam().pitchValue(), 40.0f);
    frames(1);
    EXPECT_FLOAT_EQ(cam().pitchValue(), 30.0f);

    // The two flags are independent: the end of the wait clears its own flag and leaves a lock
    // that is on alone.
    cam().lockCamera = true;
    cam().waitForTouchRelease = true;
    frames(1);
    EXPECT_FALSE(cam().waitForTouchRelease);
    EXPECT_TRUE(cam().lockCamera) << "waiting with the lock on leads back to locked";
}
