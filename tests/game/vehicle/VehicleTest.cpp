// The driving controls without relying on where the car goes.
#include "tests/game/GameFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Light.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/cameras/CameraFBI.h"
#include "game/vehicle/Anti_Wheel.h"
#include "game/vehicle/CarSystem.h"
#include "game/vehicle/Farmun.h"
#include "game/vehicle/Light_Car.h"
#include "game/vehicle/Movement.h"
#include "game/vehicle/Movement_Selct_Car.h"
#include "game/vehicle/Movement_Test.h"

#include <cmath>

using namespace test;
using eng::TouchPhase;

namespace {
// Indexed by car id minus 1, so id 5 is "Dena". The flags array in the first test must keep this
// same order, because both are read with the same index.
const char* kCarObjects[8] = {"g206", "Parse", "g405", "l90", "Dena", "prid", "Smand", "mazda"};  // car ids 1..8
}

// Gives the tests short ways to the selected car. The expected numbers rest on a fixed step of
// 1/60 s, so frames(30) stands for half a second.
class VehicleTest : public GameTest {
protected:
    Movement_Selct_Car& selector() { return comp<Movement_Selct_Car>("Controls"); }
    // Asks the selector afresh on every call, so the result follows the current selection. A
    // reference kept from an earlier call does not.
    Movement& car() { return selector().selected(); }
};

// Walks every stored id plus the two odd inputs. With nothing stored the first car is shown. An id
// past the last car, 9, shows no car at all, yet both selector indices stay 0.
TEST_F(VehicleTest, CarIdPicksTheShownCarAndTheSelectorIndex)
{
    struct Case {
        int storedId;  // 0: nothing stored
        int index;     // expected Lent_Movement
        int shownId;   // car object left active; 0: none
    };
    // The index is not the id minus 1. Ids 1 to 8 map to 0, 2, 3, 4, 6, 1, 5, 7, so each slot from
    // 0 to 7 is used once, and id 6 selects slot 1. Code that derives one number from the other
    // breaks here.
    const Case cases[] = {{0, 0, 1}, {1, 0, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 6, 5},
                          {6, 1, 6}, {7, 5, 7}, {8, 7, 8}, {9, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "CheckSelected " << c.storedId);
        // Wipes what the previous round stored, or the first case would not really test a missing
        // key. The id has to be stored before load(), since the scene picks its car from it on
        // starting.
        eng::Preferences::deleteAll();
        if (c.storedId) eng::Preferences::setInt("CheckSelected", c.storedId);
        load();
        frames(1);
        for (int id = 1; id <= 8; ++id)
            EXPECT_EQ(obj(std::string("Cars/") + kCarObjects[id - 1]).activeSelf(), id == c.shownId) << "car id " << id;
        CarSystem& sw = comp<CarSystem>("Cars");
        const bool flags[8] = {sw.bol_206, sw.bol_Parse, sw.bol_405, sw.bol_L90, sw.bol_Dena, sw.bol_Perid, sw.bol_Samand, sw.bol_Mazda};
        for (int id = 1; id <= 8; ++id) EXPECT_EQ(flags[id - 1], id == c.shownId) << "flag of car id " << id;
        EXPECT_EQ(selector().Lent_Movement, c.index);
        EXPECT_EQ(selector().Lent_Light, c.index);
        // For id 9 there is no car to follow, and shownId 0 would index the name table at -1.
        if (c.shownId) {
            EXPECT_EQ(comp<CameraFBI>("Main Camera").target.get(),
                      &obj(std::string("Cars/") + kCarObjects[c.shownId - 1]).transform())
                << "the camera follows the active car";
        }
    }
}

TEST_F(VehicleTest, PitchRampsWithThePedal)
{
    load();
    frames(2);
    eng::AudioSource& engineSound = *car().audio_Car;
    EXPECT_FLOAT_EQ(engineSound.pitch(), 0.9f);
    EXPECT_TRUE(engineSound.isPlaying());
    press("Canvas/Pedal");
    // The pitch climbs 0.4 in 0.4 s, which is 1 per second, so 12 frames of 1/60 s lift it from
    // 0.9 to 1.1. The tolerance of 0.02 is a little more than one frame's step of 0.0167.
    frames(12);
    EXPECT_NEAR(engineSound.pitch(), 1.1f, 0.02f);
    frames(18);
    EXPECT_FLOAT_EQ(engineSound.pitch(), 1.3f) << "0.9 to 1.3 in 0.4 s, then it stays";
    release("Canvas/Pedal");
    // The way down has the same slope: 24 frames are 0.4 s, just enough to return from 1.3 to 0.9.
    // The ten frames after that show that the pitch stops there instead of sinking further.
    frames(24);
    EXPECT_NEAR(engineSound.pitch(), 0.9f, 0.02f);
    frames(10);
    EXPECT_FLOAT_EQ(engineSound.pitch(), 0.9f);
}

TEST_F(VehicleTest, GearLabelAndSignFollowOnlyExactValues)
{
    load();
    frames(2);
    auto& gear = comp<eng::Slider>("Canvas/Gear");
    auto& label = comp<eng::Text>("Canvas/Gear/Label");
    // With whole numbers on, the slider could not hold the in-between values 0.5 and 0.25 that
    // this test needs.
    gear.setWholeNumbers(false);
    struct Case {
        float value;
        const char* label;
        int sign;
    };
    // Order matters, since 0.5 and 0.25 change nothing and must show what the case before them
    // left: R and -1 after 1.0, D and 1 after 0.0. The last case proves that reverse can be
    // entered again from D.
    const Case cases[] = {{1.0f, "R", -1}, {0.5f, "R", -1}, {0.0f, "D", 1}, {0.25f, "D", 1}, {1.0f, "R", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        gear.setValue(c.value);
        frames(1);
        EXPECT_EQ(label.text(), c.label);
        EXPECT_EQ(car().R_D, c.sign);
    }
}

TEST_F(VehicleTest, ButtonSteeringAtSixtyFramesPerSecond)
{
    load();
    frames(2);
    Movement& m = car();
    press("Canvas/Left");
    // The numbers fit an easing toward 40 that covers 3.5/60 of the remaining gap each frame. The
    // first frame gives 40 * 0.05833 = 2.333, and after 30 frames 40 * (1 - 0.94167^30) is 33.4.
    frames(1);
    EXPECT_NEAR(m.angel, 2.333f, 0.001f);
    EXPECT_NEAR(m.Wheel_Front_L->steerAngle, -m.angel, 1e-6f) << "the front wheels get the negation";
    frames(29);
    EXPECT_NEAR(m.angel, 33.4f, 0.05f);
    release("Canvas/Left");
    // One frame takes the angle from 33.4 to 0.0583, which is 3.5/60, the upper bound of the
    // clamp. An easing would still be far from zero after a single frame.
    frames(1);
    EXPECT_NEAR(m.angel, 0.0583f, 0.0001f) << "a clamp, not an easing";
    EXPECT_FLOAT_EQ(m.Wheel_Front_L->steerAngle, 0.0f) << "released: the touch wheel steers";
    press("Canvas/Right");
    frames(30);
    EXPECT_LT(m.angel, -30.0f);
    // Right is still held down here, so both buttons are pressed at once, and the flags must still
    // name only one direction.
    press("Canvas/Left");
    frames(1);
    EXPECT_TRUE(m.bol_Chap_Angel_Wheel && !m.bol_Rast_Angel_Wheel) << "the last pressed button takes over";
    release("Canvas/Left");
    release("Canvas/Right");
    frames(1);
    EXPECT_FALSE(m.bol_Chap_Angel_Wheel || m.bol_Rast_Angel_Wheel);
    // From a right turn the clamp leaves 0 at once.
    m.angel = -20.0f;
    // -20 lies below the clamp's lower bound of 0, so it lands on exactly 0, not on the 0.0583
    // seen after the left turn.
    frames(1);
    EXPECT_FLOAT_EQ(m.angel, 0.0f);
}

// Calls Update_ and FixedUpdate_ directly instead of running frames, so that no physics step
// changes the velocities between setting and reading them.
TEST_F(VehicleTest, SpeedCapActsOnEachWorldAxis)
{
    load();
    frames(2);
    Movement& m = car();
    // Max_Speed may be at most 20, so each of these components reaches or passes it. A cap on the
    // vector's length would scale all three and leave each one below Max_Speed.
    m.rb->setVelocity({30.0f, -40.0f, 20.0f});
    m.Update_();
    const glm::vec3 v = m.rb->velocity();
    EXPECT_FLOAT_EQ(v.x, m.Max_Speed);
    EXPECT_FLOAT_EQ(v.y, -m.Max_Speed) << "falls are capped too";
    EXPECT_FLOAT_EQ(v.z, m.Max_Speed) << "not the vector's length";
    m.rb->setAngularVelocity({4.0f, 3.0f, -5.0f});
    m.FixedUpdate_();
    EXPECT_FLOAT_EQ(m.rb->angularVelocity().x, 1.5f);
}

TEST_F(VehicleTest, TouchWheelTurnsWrapsStopsAtTheLimitAndSpringsBack)
{
    load();
    frames(2);
    Farmun& wheel = comp<Farmun>("Canvas/Wheel");
    const glm::vec2 c = centerOf("Canvas/Wheel");
    const float r = 60.0f;
    // Cosine and sine start at the right and run counter-clockwise, so adding 90 degrees puts 0 at
    // the top and 90 at the left.
    auto at = [&](float deg) {  // 0 above the centre, 90 to the left
        const float a = glm::radians(deg + 90.0f);
        return c + r * glm::vec2(std::cos(a), std::sin(a));
    };
    // A touch that begins outside never steers, even over the wheel.
    touch(1, TouchPhase::Began, c + glm::vec2(400, 0));
    frames(1);
    touch(1, TouchPhase::Moved, at(45));
    frames(1);
    EXPECT_FLOAT_EQ(wheel.steerValue, 0.0f);
    touch(1, TouchPhase::Ended, at(45));
    frames(1);

    touch(2, TouchPhase::Began, at(0));
    frames(1);
    // Counter-clockwise through the left side, where the finger angle jumps by 360.
    for (float a = 20; a <= 260; a += 20) {
        touch(2, TouchPhase::Moved, at(a));
        frames(1);
    }
    // Full steer is 360 degrees of turning, so 260 degrees give 0.722. The steps of 20 degrees
    // keep every change between frames far below 180, so the jump of the finger angle can be told
    // from a real turn.
    EXPECT_NEAR(wheel.steerValue, 260.0f / 360.0f, 1e-3f);
    // A second finger on the wheel is ignored.
    touch(3, TouchPhase::Began, at(180));
    frames(1);
    touch(3, TouchPhase::Moved, at(90));
    frames(1);
    EXPECT_NEAR(wheel.steerValue, 260.0f / 360.0f, 1e-3f);
    touch(3, TouchPhase::Ended, at(90));
    // Finger 2 goes on to 460, which is 100 degrees past the limit of 360.
    for (float a = 280; a <= 460; a += 20) {
        touch(2, TouchPhase::Moved, at(a));
        frames(1);
    }
    EXPECT_FLOAT_EQ(wheel.steerValue, 1.0f) << "stops at half of maxSteerAngle";
    // Going back 20 degrees gives 360 - 20 = 340. If the overshoot were stored, the finger would
    // have to undo 100 degrees before the wheel moved at all.
    touch(2, TouchPhase::Moved, at(440));
    frames(1);
    EXPECT_NEAR(wheel.steerValue, 340.0f / 360.0f, 1e-3f) << "turning back leaves the limit at once";
    frames(1);  // the car may read the wheel before or after the wheel's own step
    EXPECT_NEAR(car().Wheel_Front_L->steerAngle, -40.0f * wheel.steerValue, 1e-3f);
    touch(2, TouchPhase::Ended, at(440));
    frames(1);
    wheel.steerValue = 0;
    // At release 340 degrees remain, which take 340 / 300 = 1.13 s or 68 frames, so 72 frames are
    // enough.
    frames(72);  // 1.2 s from full lock at 300 degrees a second
    EXPECT_FLOAT_EQ(wheel.steerValue, 0.0f);
}

TEST_F(VehicleTest, AWheelWithoutTravelReportsStraightAhead)
{
    load();
    frames(2);
    Farmun& wheel = comp<Farmun>("Canvas/Wheel");
    // The steer value is a share of this travel, so a travel of zero means dividing zero by zero.
    // The resulting NaN would pass into the steer angle of the front wheels.
    wheel.maxSteerAngle = 0.0f;
    frames(1);
    EXPECT_FLOAT_EQ(wheel.steerValue, 0.0f);
    EXPECT_FALSE(std::isnan(car().Wheel_Front_L->steerAngle));
}

TEST_F(VehicleTest, RearLightLooks)
{
    load();
    frames(2);
    Light_Car& lights = selector().selectedLights();
    auto& gear = comp<eng::Slider>("Canvas/Gear");
    eng::Light& l = *lights.Lights_Cars.at(0);
    EXPECT_FLOAT_EQ(l.intensity, 0.0f) << "off from the first frame";
    lights.Light_Brake_Down();
    EXPECT_EQ(l.color, Light_Car::kBrake);
    EXPECT_FLOAT_EQ(l.intensity, 1.5f);
    // Capturing has to start before the call, or the line that Dande_ logs would be missed.
    eng::Log::startCapture();
    lights.Dande_();  // gear at 0: dark, still red
    EXPECT_FLOAT_EQ(l.intensity, 0.0f);
    EXPECT_EQ(l.color, Light_Car::kBrake);
    EXPECT_TRUE(eng::Log::capturedContains("ayyyyyy"));
    // No frame runs between setting the slider and the checks, so the binding must act within
    // setValue itself.
    gear.setValue(1.0f);  // its value-changed binding runs Dande_
    EXPECT_EQ(l.color, Light_Car::kReversing);
    EXPECT_FLOAT_EQ(l.intensity, 1.5f);
    lights.Light_Brake_Up();
    EXPECT_FLOAT_EQ(l.intensity, 0.0f) << "the reversing light comes back only at the next Dande_";
}

TEST_F(VehicleTest, KeyboardControllerBrakeTable)
{
    load();
    frames(2);
    Movement_Test& keys = comp<Movement_Test>("Cars/g206");
    keys.setEnabled(true);
    struct Case {
        std::vector<eng::Key> held;
        float front, rear;  // <0: the frame-time value
    };
    // Space wins over LeftControl on both axles, as the last case shows. Its torque scales with
    // the frame time: at 1/60 s it is 100 * 2000 / 60, about 3333.
    const Case cases[] = {{{}, 0, 0}, {{eng::Key::LeftControl}, 650, 500}, {{eng::Key::Space}, -1, -1},
                          {{eng::Key::LeftControl, eng::Key::Space}, -1, -1}};
    for (const Case& c : cases) {
        for (eng::Key k : c.held) eng::Input::injectKey(k, true);
        frames(1);
        // Read after the frame has run, so that this is the same delta the component used.
        const float ft = eng::Time::delta() * 100.0f * 2000.0f;
        EXPECT_FLOAT_EQ(keys.breake, c.front < 0 ? ft : c.front);
        EXPECT_FLOAT_EQ(keys.dasti, c.rear < 0 ? ft : c.rear);
        EXPECT_FLOAT_EQ(keys.Wheel_Back_L->brakeTorque, keys.dasti);
        for (eng::Key k : c.held) eng::Input::injectKey(k, false);
        // Runs a frame with the keys up, so that the next case does not start with them held.
        frames(1);
    }
}

// The fan is centred on 90 degrees. With a spread of 180 it starts at 0 and its 36 steps are 5
// degrees each; with 90 it starts at (180 - 90) / 2 = 45 and ends at 135.
TEST_F(VehicleTest, ProbeFanAngles)
{
    load();
    Anti_Wheel& probe = comp<Anti_Wheel>("Cars/g206/Wheels/FL");
    EXPECT_FLOAT_EQ(probe.fanAngle(0), 0.0f);
    EXPECT_FLOAT_EQ(probe.fanAngle(18), 90.0f);
    EXPECT_FLOAT_EQ(probe.fanAngle(36), 180.0f);
    EXPECT_FLOAT_EQ(probe.fanAngle(1) - probe.fanAngle(0), 5.0f);
    probe.raysMaxAngle = 90.0f;
    EXPECT_FLOAT_EQ(probe.fanAngle(0), 45.0f);
    EXPECT_FLOAT_EQ(probe.fanAngle(36), 135.0f);
}

TEST_F(VehicleTest, AnEmptySelectedSlotLogsRidiEveryFrame)
{
    load();
    frames(2);
    selector().Lent_Movement = 7;  // mazda: present but inactive is still present
    eng::Scenes::destroy(obj("Cars/mazda"));
    // Lets the destruction take effect before capturing starts, so that exactly the three frames
    // below are counted.
    frames(1);
    eng::Log::startCapture();
    frames(3);
    int ridi = 0;
    for (const auto& l : eng::Log::captured()) ridi += l == "Ridi";
    EXPECT_EQ(ridi, 3);
}

// A value outside its range must fail the whole load, not be clamped. The message has to lead the
// reader to the file, the object's path, the class and the field.
TEST_F(VehicleTest, DeclaredRangesAreCheckedWhenTheSceneLoads)
{
    struct Case {
        const char* component;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"class": "Movement", "Max_Speed": 25})", "class Movement, field Max_Speed: 25 is outside its range 6 to 20"},
        {R"({"class": "Movement", "speed_Turqe": 150})", "field speed_Turqe: 150 is outside its range 200 to 1000"},
        {R"({"class": "Anti_Wheel", "raysNumber": 1})", "class Anti_Wheel, field raysNumber: 1 is outside its range 2 to 360"},
        {R"({"class": "Anti_Wheel", "raysMaxAngle": 400})", "field raysMaxAngle: 400 is outside its range 0 to 360"},
        {R"({"class": "Anti_Wheel", "wheelWidth": 1.5})", "field wheelWidth: 1.5 is outside its range 0 to 1"},
        // A wheel of no size sinks through the ground and never moves the car.
        {R"({"class": "WheelCollider", "radius": 0})", "class WheelCollider, field radius: 0 is outside its range 0.01 to 10"},
        {R"({"class": "WheelCollider", "radius": -0.34})", "field radius: -0.34 is outside its range 0.01 to 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        std::vector<std::string> errors;
        const std::string text = std::string(R"({"objects": [{"name": "Car", "components": [)") + c.component + "]}]}";
        EXPECT_EQ(eng::SceneLoader::parseScene("cars.json", text, 0, &errors), nullptr);
        // Stops the test here, because errors[0] on an empty list would be undefined behaviour.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("cars.json: object /Car"), std::string::npos) << errors[0];
    }
}
