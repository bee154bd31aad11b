#pragma once
// Drives one car: pedal and gear to motor torque on four wheels, brake
// torque, front steering from the touch wheel or the steering buttons, a speed
// cap per world axis, a roll-rate cap, anti-roll forces and the engine pitch.
// Its per-frame and physics steps are called by the car selector for the
// selected car only. Also raises the car's defeat and victory flags from its
// contacts and makes the obstacle hit last blink.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace eng {
class AudioSource;
class ClassRegistry;
class Renderer;
class RigidBody;
class SceneObject;
class Slider;
class Text;
class Transform;
class WheelCollider;
} // namespace eng

class Farmun;

class Movement : public eng::Behaviour {
public:
    bool bol_Dead = false;
    bool bol_Victory = false;
    eng::Ref<eng::Slider> slider_RD;       // gear: 0 is D, 1 is R
    eng::Ref<eng::Text> Text_Mode_Dande;   // shows "D" or "R"
    eng::Ref<eng::AudioSource> audio_Car;  // the car object's own source, set on the first frame
    eng::Ref<Farmun> farmun;
    eng::Ref<eng::SceneObject> Front_L, Front_R, Back_L, Back_R;  // wheel meshes, copied on the first frame
    eng::Ref<eng::WheelCollider> Wheel_Front_L, Wheel_Front_R, Wheel_Back_L, Wheel_Back_R;
    float Audio_Pich = 0.0f;
    float breake = 0.0f;  // front brake torque, applied every per-frame step
    float dasti = 0.0f;   // rear brake torque
    float seda = 0.0f;
    float angel = 0.0f;   // button steering angle, degrees; positive leans left
    float speed_Angel = 1.0f;
    float speed_Turqe = 700.0f;  // motor torque of one pedal press
    float Max_Speed = 0.0f;      // cap per world axis, units per second
    float Defult_Rotate_Farmun = 0.0f;
    int32_t R_D = 0;             // gear sign: 1 for D, -1 for R
    int32_t Car_Rotate_Move = 0; // this car's torque factor
    bool Run_Up = false;
    bool Run_Down = false;
    bool bol_Rast_Angel_Wheel = false;
    bool bol_Chap_Angel_Wheel = false;
    bool bol_Angel_Up_Wheel = false;
    bool bol_enum_Farmun_Mod = false;
    bool bol_enum_RC_Mod = false;
    eng::Ref<eng::RigidBody> rb;
    eng::Ref<eng::Renderer> rnd;  // obstacle hit last

    void Update_();
    void FixedUpdate_();
    void Run_car();
    void No_Run_Car();
    void break_car_Down();
    void break_car_Up();
    void Chap_Angel_Wheel_Down();
    void Rast_Angel_Wheel_Down();
    void Angel_Wheel_Up();
    // A new blink routine for the obstacle hit last; the caller starts and owns it.
    eng::Routine enum_Dead_Mane();

    static constexpr float kPitchLow = 0.9f, kPitchHigh = 1.3f;
    static constexpr float kFullLockSteer = -40.0f;
    static constexpr float kButtonAngle = 40.0f;
    static constexpr float kButtonRate = 3.5f;
    static constexpr float kBrakeTorque = 6000.0f;
    static constexpr float kRollRateCap = 1.5f;   // rad/s about world x
    static constexpr float kAntiRoll = 50000.0f;
    static constexpr float kAntiRollCap = 3000.0f;

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

private:
    void updatewheel(eng::WheelCollider& w, eng::Transform& t);
    void AntiRollBar(eng::WheelCollider& wheelL, eng::WheelCollider& wheelR);
    void setMotorTorque(float torque);
    static eng::Routine blink(eng::Ref<Movement> self);

    float steerAngle = 0.0f;
};
