#pragma once
// Steps the two result panels share on the selected car.
#include "engine/core/Routine.h"

class Movement;

namespace run {

// Brakes the car's four wheel colliders with `torque` (front left, front
// right, rear right, rear left) and zeroes its body's linear velocity.
void brakeAndHalt(Movement& car, float torque);
// Switches the car's wheel colliders off, waits `seconds` of scaled time and
// switches the same ones on again, in the same order.
eng::Routine wheelsOffFor(Movement& car, float seconds);

constexpr float kPanelBrake = 2000.0f;
constexpr float kWheelsOff = 0.1f;

} // namespace run
