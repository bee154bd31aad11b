// The cameras as the driving scene wires them.
#include "tests/game/cameras/CameraFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/OrbitRig.h"
#include "game/vehicle/Movement.h"
#include "game/vehicle/Movement_Selct_Car.h"

using namespace test;

class DrivingCameras : public CameraTest {
protected:
    // Call this before any lookup by object name. A failed load ends only this helper, not the
    // test that called it, and the captured log is printed with the failure.
    void loadDriving()
    {
        ASSERT_TRUE(engine->scenes().loadFileNow(std::string(CLEARANCE_ASSETS) + "/scenes/driving.json"))
            << ::testing::PrintToString(eng::Log::captured());
    }
};

TEST_F(DrivingCameras, AnOrbitDragThatStartsOnAControlNeverMovesTheView)
{
    loadDriving();
    frames(2);
    // Both steering layouts on screen, so every control is tried.
    obj("Canvas/SteerButtons").setActive(true);
    frames(1);
    // Each control gets its own drag of thirty steps to the same point over the road, so the
    // finger leaves the control while it is still down.
    for (const char* control : {"Wheel", "SteerButtons/SteerLeft", "SteerButtons/SteerRight", "Pedal", "Brake", "Gear", "Pause/PauseButton"}) {
        SCOPED_TRACE(control);
        // The view is read afresh for each control, so the checks do not depend on the values the
        // scene loads with.
        const float yaw = cam().yawOffsetValue(), pitch = cam().pitchValue(), distance = cam().distanceValue();
        const glm::vec2 from = centerOf(std::string("Canvas/") + control);
        const glm::vec2 to{640, 600};  // over the open road
        down(1, from);
        frames(1);
        for (int i = 1; i <= 30; ++i) {
            move(1, from + (to - from) * (float(i) / 30.0f));
            frames(1);
        }
        up(1, to);
        // The first frame handles the release and the second, without touches, ends the wait; the
        // third is to spare. The flags must be clear here, or the next control would start out
        // blocked.
        frames(3);
        EXPECT_FLOAT_EQ(cam().yawOffsetValue(), yaw);
        EXPECT_FLOAT_EQ(cam().pitchValue(), pitch);
        EXPECT_FLOAT_EQ(cam().distanceValue(), distance);
        EXPECT_FALSE(cam().lockCamera);
        EXPECT_FALSE(cam().waitForTouchRelease);
    }
    // The same drag from the open road turns the view.
    const float yaw = cam().yawOffsetValue();
    // The counter-check: 100 pixels at 0.2 degrees each turn the yaw by 20. It shows that the view
    // held still above because of the controls and not because the camera ignores touches in this
    // scene.
    down(1, {640, 600});
    frames(1);
    move(1, {740, 600});
    frames(1);
    EXPECT_NEAR(cam().yawOffsetValue(), yaw + 20.0f, 1e-3f);
}

TEST_F(DrivingCameras, FreeLookRigFollowsTheSelectedCar)
{
    // Id 0 stands for nothing stored, in which case the first car is expected.
    for (int id : {0, 6, 7}) {
        SCOPED_TRACE(testing::Message() << "CheckSelected " << id);
        // The stored id is cleared and set before the load, so that a choice from the previous
        // round cannot carry over into this one.
        eng::Preferences::deleteAll();
        if (id) eng::Preferences::setInt("CheckSelected", id);
        loadDriving();
        frames(1);
        const std::string car = "Cars/Car" + std::to_string(id ? id : 1);
        auto& rig = comp<eng::OrbitRig>("FreeLookRig");
        // Addresses are compared, so the rig has to hold this very car's transform; another object
        // at the same place would fail.
        EXPECT_EQ(rig.follow.get(), &obj(car).transform());
        EXPECT_EQ(rig.lookAt.get(), &obj(car).transform());
        EXPECT_EQ(&comp<Movement_Selct_Car>("Controls").selected().transform(), &obj(car).transform());
    }
}
