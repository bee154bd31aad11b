#pragma once
// Exact ray tests against single convex shapes (and planes), in Bullet types.
// A ray that starts inside a solid shape does not hit it; planes are one-sided.
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <glm/glm.hpp>

#include <vector>

namespace eng {

struct RayShape {
    enum Kind { Box, Sphere, Capsule, Hull, Plane } kind = Box;
    btVector3 half{0.5f, 0.5f, 0.5f};  // box half extents; plane normal
    float radius = 0.5f;               // sphere/capsule radius; plane constant
    float halfHeight = 0.0f;           // capsule: half the cylinder part, along y
    std::vector<btVector4> planes;     // hull faces: (normal, offset), outward
};

// Nearest entry of the ray from + t*dir (dir unit) with 0 <= t <= maxT; world
// normal out. `t` is the shape's world transform.
bool rayShape(const RayShape& shape, const btTransform& t, const btVector3& from, const btVector3& dir, float maxT,
              float& hitT, btVector3& normal);

// Outward face planes of the convex hull of the points; false if flat.
bool buildHullPlanes(const std::vector<glm::vec3>& points, std::vector<btVector4>& planes);

} // namespace eng
