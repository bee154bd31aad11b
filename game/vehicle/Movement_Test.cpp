/*
 * Drives a car from the keyboard in two rhythms. The frame step caps the velocity, writes motor
 * and brake torque to the wheel colliders and then copies the collider poses to the meshes. The
 * physics step sets the steering, limits the roll rate and adds the anti-roll forces. The two
 * halves share the horizontal axis, read in the frame step and multiplied by the steering
 * amplitude in the physics step.
 */
#include "game/vehicle/Movement_Test.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Collision.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/WheelPhysics.h"

#include <glm/geometric.hpp>

#include <algorithm>

using namespace eng;

void Movement_Test::describe(ClassRegistry& r)
{
    r.add<Movement_Test>("Movement_Test")
        .field("Front_L", &Movement_Test::Front_L)
        .field("Front_R", &Movement_Test::Front_R)
        .field("Back_L", &Movement_Test::Back_L)
        .field("Back_R", &Movement_Test::Back_R)
        .field("Wheel_Front_L", &Movement_Test::Wheel_Front_L)
        .field("Wheel_Front_R", &Movement_Test::Wheel_Front_R)
        .field("Wheel_Back_L", &Movement_Test::Wheel_Back_L)
        .field("Wheel_Back_R", &Movement_Test::Wheel_Back_R)
        .field("breake", &Movement_Test::breake)
        .field("dasti", &Movement_Test::dasti)
        .field("seda", &Movement_Test::seda)
        .field("angel", &Movement_Test::angel)
        .field("speed_Angel", &Movement_Test::speed_Angel)
        .field("vertivcal", &Movement_Test::vertivcal)
        .field("horizntal", &Movement_Test::horizntal)
        .field("Is_Miror", &Movement_Test::Is_Miror)
        .field("minPitch", &Movement_Test::minPitch)
        .field("maxPitch", &Movement_Test::maxPitch)
        .op("Update_Clamp_Velocity", &Movement_Test::Update_Clamp_Velocity)
        .op("Run_car", &Movement_Test::Run_car)
        .op("break_car", &Movement_Test::break_car)
        .op("angel_", &Movement_Test::angel_);
}

void Movement_Test::onStart() { rb = getComponent<RigidBody>(); }

void Movement_Test::onUpdate()
{
    // The clamp goes first because it also measures the speed that Run_car compares with
    // max_speed.
    Update_Clamp_Velocity();
    Run_car();
    break_car();
    updatewheel(*Wheel_Front_L, Front_L->transform());
    updatewheel(*Wheel_Front_R, Front_R->transform());
    updatewheel(*Wheel_Back_L, Back_L->transform());
    updatewheel(*Wheel_Back_R, Back_R->transform());
}

void Movement_Test::onFixedUpdate()
{
    angel_();
    glm::vec3 w = rb->angularVelocity();
    // Just the x component is limited; y is left alone, so the car can still turn freely.
    w.x = std::clamp(w.x, -1.5f, 1.5f);
    rb->setAngularVelocity(w);
    AntiRollBar(*Wheel_Back_L, *Wheel_Back_R);
    AntiRollBar(*Wheel_Front_L, *Wheel_Front_R);
}

void Movement_Test::onCollisionEnter(const Collision& c)
{
    if (c.other->compareTag("Mane")) Log::line("Khord");
}

void Movement_Test::Update_Clamp_Velocity()
{
    // Each world axis is capped by itself at 7, so a diagonal velocity can still have a length of
    // 7 * sqrt(3), about 12.1. The speed is read back after the cap.
    rb->setVelocity(glm::clamp(rb->velocity(), glm::vec3(-kVelocityCap), glm::vec3(kVelocityCap)));
    Speed_Car = glm::length(rb->velocity());
}

void Movement_Test::Run_car()
{
    vertivcal = Input::getAxis("Vertical");
    // Not used for the torque; angel_ reads it at the next physics step.
    horizntal = Input::getAxis("Horizontal");
    if (Speed_Car > max_speed) return;
    // A full forward axis of 1 gives 700 on each of the four wheels, or -700 when Is_Miror is set.
    float torque = speed_Turqe * vertivcal;
    if (Is_Miror) torque = -torque;
    Wheel_Back_L->motorTorque = torque;
    Wheel_Back_R->motorTorque = torque;
    Wheel_Front_L->motorTorque = torque;
    Wheel_Front_R->motorTorque = torque;
}

void Movement_Test::break_car()
{
    // Both torques are rewritten each frame, so letting go of the keys releases the brakes. Space
    // is tested second and therefore overrides Left Control when both are held.
    if (Input::getKey(Key::LeftControl)) {
        breake = 650.0f;
        dasti = 500.0f;
    } else {
        breake = 0.0f;
        dasti = 0.0f;
    }
    if (Input::getKey(Key::Space)) {
        // Grows with the frame time, as the car was tuned.
        const float b = Time::delta() * 100.0f * 2000.0f;
        // A 0.01 s frame gives 2000 on both axles, a 0.02 s frame 4000.
        breake = b;
        dasti = b;
    }
    Wheel_Front_L->brakeTorque = breake;
    Wheel_Front_R->brakeTorque = breake;
    Wheel_Back_L->brakeTorque = dasti;
    Wheel_Back_R->brakeTorque = dasti;
}

void Movement_Test::angel_()
{
    const float step = Time::fixedDelta() * Speed_Angel_Lerping;
    angel = std::clamp(angel, 0.0f, kAngleMax);
    if (Input::getKey(Key::D) || Input::getKey(Key::A)) angel += step;
    if (Input::getKeyUp(Key::D) || Input::getKeyUp(Key::A)) angel -= step;
    // The amplitude is scaled by the axis, which also gives the direction: 20 degrees with an axis
    // of -0.5 steers to -10.
    Wheel_Front_L->steerAngle = angel * horizntal;
    Wheel_Front_R->steerAngle = angel * horizntal;
}

void Movement_Test::updatewheel(WheelCollider& w, Transform& t) { vehicle::copyWheelPose(w, t); }

void Movement_Test::AntiRollBar(WheelCollider& wheelL, WheelCollider& wheelR)
{
    // Stiffness and cap are equal, so the cap starts to bite when the two travels differ by more
    // than one full suspension length.
    vehicle::antiRoll(*rb, wheelL, wheelR, kAntiRoll, kAntiRoll);
}
