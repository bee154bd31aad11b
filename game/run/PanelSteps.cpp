#include "game/run/PanelSteps.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/Movement.h"

#include <array>

using namespace eng;

namespace run {

namespace {
std::array<Ref<WheelCollider>, 4> wheelsOf(const Movement& car)
{
    return {car.Wheel_Front_L, car.Wheel_Front_R, car.Wheel_Back_R, car.Wheel_Back_L};
}
} // namespace

void brakeAndHalt(Movement& car, float torque)
{
    for (auto& w : wheelsOf(car)) w->brakeTorque = torque;
    car.rb->setVelocity(glm::vec3(0.0f));
}

// The wheels are taken before the wait as Refs: the car may be gone after it.
Routine wheelsOffFor(Movement& car, float secs)
{
    const auto wheels = wheelsOf(car);
    for (const auto& w : wheels) w->setEnabled(false);
    co_await seconds(secs);
    for (const auto& w : wheels) w->setEnabled(true);
}

} // namespace run
