#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <limits>

namespace eng {

struct RaycastParams {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // any length but zero
    float maxDistance = std::numeric_limits<float>::infinity();
    std::uint32_t layerMask = 0xffffffffu;  // bit n admits colliders of layer n
    bool hitTriggers = true;
};

} // namespace eng
