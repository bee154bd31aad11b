#pragma once
// A ray for Physics::raycast, in world space.
#include <glm/glm.hpp>

#include <cstdint>

namespace eng {

struct RaycastParams {
    glm::vec3 origin{0.0f};                 // metres, world space
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // need not be unit length; zero finds nothing
    float maxDistance = 1000.0f;            // metres along the unit direction (an infinite one reaches 10^7 m)
    std::uint32_t layerMask = 0xffffffffu;  // bit n admits colliders of layer n
    bool hitTriggers = true;
};

} // namespace eng
