/*
 * Describes the ramp as a convex hull of six corners around the middle of its box, refusing a size
 * that is zero on any axis.
 */
#include "engine/physics/WedgeCollider.h"

namespace eng {

bool WedgeCollider::describe(ShapeDesc& out, const glm::vec3& scale, std::string& why) const
{
    const glm::vec3 h = glm::abs(size * scale) * 0.5f;
    if (!(h.x > 0.0f && h.y > 0.0f && h.z > 0.0f)) {
        why = "size must be above 0 on every axis (scale included)";
        return false;
    }
    out.kind = ShapeKind::Hull;
    // Four floor corners, then the top edge at +z. Size (2, 1, 4) unscaled puts that edge at y
    // 0.5, z 2.
    out.points = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, h.z},
                  {h.x, -h.y, h.z},   {-h.x, h.y, h.z},  {h.x, h.y, h.z}};
    return true;
}

} // namespace eng
