#pragma once
// Where a wheel touches the ground.
#include <glm/glm.hpp>

namespace eng {

class Collider;

struct WheelHit {
    glm::vec3 point{0.0f};   // world
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 forwardDir{0.0f, 0.0f, 1.0f};
    glm::vec3 sidewaysDir{1.0f, 0.0f, 0.0f};
    float force = 0.0f;        // suspension force, N
    float forwardSlip = 0.0f;  // rim speed against ground speed; 0 rolling, -1 locked
    float sidewaysSlip = 0.0f;  // sideways against rolling speed
    Collider* collider = nullptr;  // the ground; valid during this frame
};

} // namespace eng
