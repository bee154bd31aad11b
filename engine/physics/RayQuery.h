#pragma once
// A ray for Simulation queries.
#include "engine/physics/PhysicsIds.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace eng {

struct RayQuery {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // need not be unit length; zero finds nothing
    float maxDistance = 1000.0f;            // metres along the unit direction
    std::uint32_t layerMask = 0xffffffffu;  // bit n admits shapes of layer n
    bool hitTriggers = true;
    BodyId ignoreBody;  // all shapes of this body are passed through
};

} // namespace eng
