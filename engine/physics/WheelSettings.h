#pragma once
// The inputs of one raycast wheel, written by its owner before each step.
// The wheel hangs from its mount: a pose in the body frame whose -y is the
// suspension's travel and whose +z is the rolling direction before steering.
#include "engine/physics/FrictionCurve.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

struct WheelSettings {
    glm::vec3 mountPosition{0.0f};  // top of the suspension (wheel centre fully compressed)
    glm::quat mountRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float radius = 0.5f;              // metres, > 0; may change every step
    float suspensionDistance = 0.3f;  // metres of travel, >= 0
    float spring = 35000.0f;          // N/m about the target position
    float damper = 4500.0f;           // N s/m
    float targetPosition = 0.5f;      // rest point: 0 fully extended, 1 fully compressed
    float mass = 20.0f;               // kg; spin inertia 0.5 m r^2
    // How far below the wheel centre, along the suspension, the tyre forces act:
    // 0 (the centre) keeps pitch and roll mild; the radius puts them at the
    // contact patch, where braking dives and corners roll the most.
    float forceOffset = 0.0f;
    FrictionCurve forwardFriction = FrictionCurve::forwardDefault();
    FrictionCurve sidewaysFriction = FrictionCurve::sidewaysDefault();
    float motorTorque = 0.0f;  // N m; positive drives toward the mount's forward axis
    float brakeTorque = 0.0f;  // N m, >= 0
    float steerAngle = 0.0f;   // degrees about the mount's up; positive is clockwise seen from above
    bool enabled = true;       // disabled: no force, no ground
};

} // namespace eng
