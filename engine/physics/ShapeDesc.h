#pragma once
// One collision shape of a body, in the body's own frame (the frame of the
// object that carries the body, before the centre-of-mass shift).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace eng {

enum class ShapeKind : std::uint8_t {
    Box,      // halfExtents
    Sphere,   // radius
    Capsule,  // radius, height (end to end, caps included), along local y
    Hull,     // points: convex hull of them (a wedge for ramps is six points)
    Plane,    // infinite, static only: the plane through position with normal rotation*(0,1,0)
};

struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.5f};  // metres; each > 0
    float radius = 0.5f;          // metres, > 0
    float height = 2.0f;          // metres, capsule only; below 2*radius it is a sphere
    std::vector<glm::vec3> points;  // hull corners, at least 4 not in one plane
    glm::vec3 position{0.0f};       // centre in the body frame
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool isTrigger = false;  // no contact response; reports enter/exit instead
    float friction = 0.6f;   // Coulomb coefficient, >= 0
    float bounce = 0.0f;     // restitution in [0, 1]
    std::uint32_t layer = 0;  // 0..31, tested against query layer masks
    std::uint64_t user = 0;   // the owner's tag for this shape (a collider handle)
};

} // namespace eng
