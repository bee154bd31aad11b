#pragma once
// A change of touching between two shapes during the last step. Pairs are
// ordered: a < b.
#include "engine/physics/PhysicsIds.h"

#include <glm/glm.hpp>

namespace eng {

struct ContactEvent {
    enum class Kind { Begin, End };
    Kind kind = Kind::Begin;
    bool trigger = false;  // one of the two shapes is a trigger
    ShapeId a, b;
    glm::vec3 point{0.0f};   // a contact point (Begin only), world
    glm::vec3 normal{0.0f};  // from b toward a
    glm::vec3 relativeVelocity{0.0f};  // velocity of a's point minus b's
};

} // namespace eng
