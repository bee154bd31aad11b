#pragma once
// What a raycast wheel found and did in the last step.
#include "engine/physics/PhysicsIds.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

struct WheelState {
    bool grounded = false;
    glm::vec3 point{0.0f};   // ground contact, world
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    ShapeId shape;           // the ground's shape
    float force = 0.0f;      // suspension force, N
    float compression = 0.0f;  // metres of travel used, 0 fully extended
    float forwardSlip = 0.0f;  // (rim speed - ground speed) / ground speed
    float sidewaysSlip = 0.0f;  // sideways speed / rolling speed
    glm::vec3 forwardDir{0.0f, 0.0f, 1.0f};   // rolling direction on the ground
    glm::vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
    float rpm = 0.0f;        // positive when rolling forward
    glm::vec3 centre{0.0f};  // wheel centre, world
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // mount, then steer, then spin
};

} // namespace eng
