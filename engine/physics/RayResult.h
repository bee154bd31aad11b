#pragma once
#include "engine/physics/PhysicsIds.h"

#include <glm/glm.hpp>

namespace eng {

// The nearest hit of a ray.
struct RayResult {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit, facing the ray's origin side
    float distance = 0.0f;   // metres from the origin
    ShapeId shape;
    BodyId body;
};

} // namespace eng
