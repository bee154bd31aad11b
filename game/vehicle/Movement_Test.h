#pragma once
// Holds a car's four wheel meshes and four wheel colliders (the car
// controller copies them on its first frame), and while enabled drives the
// car from the keyboard: the "Vertical" and "Horizontal" axes, Left Control
// and Space brake, A and D steer, with its own clamps and anti-roll forces.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace eng {
class ClassRegistry;
class RigidBody;
class SceneObject;
class Transform;
class WheelCollider;
} // namespace eng

class Movement_Test : public eng::Behaviour {
public:
    eng::Ref<eng::SceneObject> Front_L, Front_R, Back_L, Back_R;
    eng::Ref<eng::WheelCollider> Wheel_Front_L, Wheel_Front_R, Wheel_Back_L, Wheel_Back_R;
    float breake = 0.0f;
    float dasti = 0.0f;
    float seda = 0.0f;
    float angel = 0.0f;  // steering amplitude, degrees, kept in [0, 35] at each physics step
    float speed_Angel = 1.0f;
    float vertivcal = 0.0f;
    float horizntal = 0.0f;
    bool Is_Miror = false;  // reverses the motor torque
    float minPitch = 0.0f;
    float maxPitch = 0.0f;

    void Update_Clamp_Velocity();
    void Run_car();
    void break_car();
    void angel_();

    static constexpr float kVelocityCap = 7.0f;
    static constexpr float kAngleMax = 35.0f;
    static constexpr float kAntiRoll = 6000.0f;

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;
    void onCollisionEnter(const eng::Collision& c) override;

private:
    void updatewheel(eng::WheelCollider& w, eng::Transform& t);
    void AntiRollBar(eng::WheelCollider& wheelL, eng::WheelCollider& wheelR);

    float speed_Turqe = 700.0f;  // private: not scene data
    bool bol_dande = false;
    int32_t Dande_Car = 1;
    float Speed_Car = 0.0f;
    float currentSpeed = 0.0f;
    eng::Ref<eng::RigidBody> rb;
    float max_speed = 30.0f;
    float Speed_Angel_Lerping = 23.0f;  // degrees per second
};
