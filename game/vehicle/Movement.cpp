/*
 * Drives one car from button calls, the gear slider and the on-screen wheel. The pedal calls write
 * motor torque to the wheels at once, while brake torque and steering flags wait in members until
 * Update_ applies them. Update_ also sets engine pitch, gear direction and the speed cap, and
 * FixedUpdate_ limits rotation and hands each axle to the anti-roll helper. Both use references
 * that onStart fills in. Collisions and triggers set bol_Dead and bol_Victory, and a collision
 * also records the renderer that enum_Dead_Mane blinks.
 */
#include "game/vehicle/Movement.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Collision.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/vehicle/Farmun.h"
#include "game/vehicle/Movement_Test.h"
#include "game/vehicle/WheelPhysics.h"

#include <algorithm>

using namespace eng;

void Movement::describe(ClassRegistry& r)
{
    r.add<Movement>("Movement")
        .field("bol_Dead", &Movement::bol_Dead)
        .field("bol_Victory", &Movement::bol_Victory)
        .field("slider_RD", &Movement::slider_RD)
        .field("Text_Mode_Dande", &Movement::Text_Mode_Dande)
        .field("audio_Car", &Movement::audio_Car)
        .field("farmun", &Movement::farmun)
        .field("Front_L", &Movement::Front_L)
        .field("Front_R", &Movement::Front_R)
        .field("Back_L", &Movement::Back_L)
        .field("Back_R", &Movement::Back_R)
        .field("Wheel_Front_L", &Movement::Wheel_Front_L)
        .field("Wheel_Front_R", &Movement::Wheel_Front_R)
        .field("Wheel_Back_L", &Movement::Wheel_Back_L)
        .field("Wheel_Back_R", &Movement::Wheel_Back_R)
        .field("Audio_Pich", &Movement::Audio_Pich)
        .field("breake", &Movement::breake)
        .field("dasti", &Movement::dasti)
        .field("seda", &Movement::seda)
        .field("angel", &Movement::angel)
        .field("speed_Angel", &Movement::speed_Angel)
        .field("speed_Turqe", &Movement::speed_Turqe)
        .range(200, 1000)
        .field("Max_Speed", &Movement::Max_Speed)
        .range(6, 20)
        .field("Defult_Rotate_Farmun", &Movement::Defult_Rotate_Farmun)
        .field("R_D", &Movement::R_D)
        .field("Car_Rotate_Move", &Movement::Car_Rotate_Move)
        .field("Run_Up", &Movement::Run_Up)
        .field("Run_Down", &Movement::Run_Down)
        .field("bol_Rast_Angel_Wheel", &Movement::bol_Rast_Angel_Wheel)
        .field("bol_Chap_Angel_Wheel", &Movement::bol_Chap_Angel_Wheel)
        .field("bol_Angel_Up_Wheel", &Movement::bol_Angel_Up_Wheel)
        .field("bol_enum_Farmun_Mod", &Movement::bol_enum_Farmun_Mod)
        .field("bol_enum_RC_Mod", &Movement::bol_enum_RC_Mod)
        .field("rb", &Movement::rb)
        .field("rnd", &Movement::rnd)
        .op("Update_", &Movement::Update_)
        .op("FixedUpdate_", &Movement::FixedUpdate_)
        .op("Run_car", &Movement::Run_car)
        .op("No_Run_Car", &Movement::No_Run_Car)
        .op("break_car_Down", &Movement::break_car_Down)
        .op("break_car_Up", &Movement::break_car_Up)
        .op("Chap_Angel_Wheel_Down", &Movement::Chap_Angel_Wheel_Down)
        .op("Rast_Angel_Wheel_Down", &Movement::Rast_Angel_Wheel_Down)
        .op("Angel_Wheel_Up", &Movement::Angel_Wheel_Up);
}

void Movement::onStart()
{
    // The wheel references come from Movement_Test and replace the ones set on this component's
    // own fields; without that component the start faults here, before anything is changed.
    Movement_Test& keys = need(getComponent<Movement_Test>(), "Movement_Test on the car");
    Front_L = keys.Front_L;
    Front_R = keys.Front_R;
    Back_L = keys.Back_L;
    Back_R = keys.Back_R;
    Wheel_Front_R = keys.Wheel_Front_R;
    Wheel_Front_L = keys.Wheel_Front_L;
    Wheel_Back_L = keys.Wheel_Back_L;
    Wheel_Back_R = keys.Wheel_Back_R;
    audio_Car = getComponent<AudioSource>();
    slider_RD->setValue(0.0f);
    // The pitch is lowered before play, so the sound starts at kPitchLow rather than at the
    // source's own pitch.
    audio_Car->setPitch(kPitchLow);
    rb = getComponent<RigidBody>();
    audio_Car->play();
}

void Movement::Update_()
{
    const float dt = Time::delta();

    // Engine pitch follows the pedal at 1 per second.
    float p = audio_Car->pitch();
    if (p <= kPitchHigh && Run_Down) {
        audio_Car->setPitch(p + dt);
    } else {
        p = audio_Car->pitch();
        if (p >= kPitchLow && Run_Up) audio_Car->setPitch(p - dt);
    }
    // The tests above look at the pitch before the step, so a step may pass a limit by up to dt;
    // this brings it back.
    audio_Car->setPitch(std::clamp(audio_Car->pitch(), kPitchLow, kPitchHigh));

    // Gear: only exactly 0 or exactly 1 count.
    const float gear = slider_RD->value();
    if (gear == 1.0f) Text_Mode_Dande->setText("R");
    if (gear == 0.0f) Text_Mode_Dande->setText("D");
    // In between, R_D and the text keep the last gear.
    if (gear == 0.0f) R_D = 1;
    else if (gear == 1.0f) R_D = -1;

    // The cap is per world axis, vertical included.
    glm::vec3 v = rb->velocity();
    // With Max_Speed 10, a velocity of (12, 0, 9) becomes (10, 0, 9), so a diagonal run may be
    // faster than 10 overall.
    v = glm::clamp(v, glm::vec3(-Max_Speed), glm::vec3(Max_Speed));
    rb->setVelocity(v);

    steerAngle = farmun->steerValue * kFullLockSteer;

    updatewheel(*Wheel_Front_L, Front_L->transform());
    updatewheel(*Wheel_Front_R, Front_R->transform());
    updatewheel(*Wheel_Back_L, Back_L->transform());
    updatewheel(*Wheel_Back_R, Back_R->transform());

    Wheel_Front_L->brakeTorque = breake;
    Wheel_Front_R->brakeTorque = breake;
    Wheel_Back_L->brakeTorque = dasti;
    Wheel_Back_R->brakeTorque = dasti;

    Wheel_Front_L->steerAngle = steerAngle;
    Wheel_Front_R->steerAngle = steerAngle;

    // The fraction is capped at 1 so a long frame lands on the target angle instead of passing it.
    const float t = std::clamp(kButtonRate * dt, 0.0f, 1.0f);
    // Left pulls angel towards kButtonAngle and right towards its negative. After release it is
    // cut at once to between 0 and kButtonRate * dt, so a negative angle becomes 0 and the next
    // press starts from there.
    if (bol_Chap_Angel_Wheel) angel += (kButtonAngle - angel) * t;
    else if (bol_Rast_Angel_Wheel) angel += (-kButtonAngle - angel) * t;
    else if (bol_Angel_Up_Wheel) angel = std::clamp(angel, 0.0f, kButtonRate * dt);

    // This later write decides the steering: while a button is held, -angel replaces the on-screen
    // wheel's angle.
    const float front = (bol_Chap_Angel_Wheel || bol_Rast_Angel_Wheel) ? -angel : steerAngle;
    Wheel_Front_L->steerAngle = front;
    Wheel_Front_R->steerAngle = front;
}

void Movement::FixedUpdate_()
{
    glm::vec3 w = rb->angularVelocity();
    // Only the x component is limited; y and z pass unchanged.
    w.x = std::clamp(w.x, -kRollRateCap, kRollRateCap);
    rb->setAngularVelocity(w);
    AntiRollBar(*Wheel_Back_L, *Wheel_Back_R);
    AntiRollBar(*Wheel_Front_L, *Wheel_Front_R);
}

void Movement::updatewheel(WheelCollider& w, Transform& t) { vehicle::copyWheelPose(w, t); }

// The body is looked up at each call, not taken from rb.
void Movement::AntiRollBar(WheelCollider& wheelL, WheelCollider& wheelR)
{
    RigidBody& body = need(getComponent<RigidBody>(), "RigidBody on the car");
    vehicle::antiRoll(body, wheelL, wheelR, kAntiRoll, kAntiRollCap);
}

void Movement::setMotorTorque(float torque)
{
    Wheel_Back_L->motorTorque = torque;
    Wheel_Back_R->motorTorque = torque;
    Wheel_Front_L->motorTorque = torque;
    Wheel_Front_R->motorTorque = torque;
}

void Movement::Run_car()
{
    // The factors are read once, at the press: speed_Turqe 500 with R_D -1 and Car_Rotate_Move 1
    // puts -500 on each wheel, and a gear change counts from the next call.
    setMotorTorque(speed_Turqe * float(R_D) * float(Car_Rotate_Move));
    Run_Up = false;
    Run_Down = true;
}

void Movement::No_Run_Car()
{
    Run_Up = true;
    Run_Down = false;
    setMotorTorque(0.0f);
}

void Movement::break_car_Down()
{
    breake = kBrakeTorque;
    dasti = kBrakeTorque;
}

void Movement::break_car_Up()
{
    breake = 0.0f;
    dasti = 0.0f;
}

void Movement::Chap_Angel_Wheel_Down()
{
    // Each of the three steering operations sets all three flags, so pressing one side while the
    // other is held simply takes over.
    bol_Angel_Up_Wheel = false;
    bol_Rast_Angel_Wheel = false;
    bol_Chap_Angel_Wheel = true;
}

void Movement::Rast_Angel_Wheel_Down()
{
    bol_Angel_Up_Wheel = false;
    bol_Rast_Angel_Wheel = true;
    bol_Chap_Angel_Wheel = false;
}

void Movement::Angel_Wheel_Up()
{
    bol_Angel_Up_Wheel = true;
    bol_Rast_Angel_Wheel = false;
    bol_Chap_Angel_Wheel = false;
}

void Movement::onCollisionEnter(const Collision& c)
{
    SceneObject& other = *c.other;
    if (!other.compareTag("Mane")) return;
    // Stored before bol_Dead is raised, so code that sees the flag finds the result of this hit;
    // blink copes when no renderer was found.
    rnd = other.getComponentInParent<Renderer>();
    bol_Dead = true;
}

void Movement::onTriggerEnter(Collider& other)
{
    // Entering a trigger with another tag lowers the flag, even while the car is still inside a
    // Win one.
    if (other.object().compareTag("Win")) {
        bol_Victory = true;
        Log::line("True");
    } else {
        bol_Victory = false;
        Log::line("False");
    }
}

void Movement::onTriggerExit(Collider& other)
{
    if (!other.object().compareTag("Win")) return;
    bol_Victory = false;
    Log::line("False");
}

// The routine gets a Ref instead of this because it can outlive the car: 100 cycles of 2 s run for
// 200 s.
Routine Movement::enum_Dead_Mane() { return blink(Ref<Movement>(this)); }

// 100 cycles of 1 s red, 1 s white on the renderer hit last, read anew at each
// change. Without a renderer (or once the car is gone) it ends at once.
Routine Movement::blink(Ref<Movement> self)
{
    static const glm::vec4 red(1, 0, 0, 1), white(1, 1, 1, 1);
    for (int cycle = 0; cycle < 100; ++cycle) {
        if (!self || !self->rnd) co_return;
        self->rnd->material().setColor("_BaseColor", red);
        co_await seconds(1.0f);
        // Checked again because the car or the renderer may have gone during the wait.
        if (!self || !self->rnd) co_return;
        self->rnd->material().setColor("_BaseColor", white);
        co_await seconds(1.0f);
    }
}
