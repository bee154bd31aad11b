#include "engine/physics/BoxCollider.h"

namespace eng {

bool BoxCollider::describe(ShapeDesc& out, const glm::vec3& scale, std::string& why) const
{
    const glm::vec3 half = glm::abs(size * scale) * 0.5f;
    if (!(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f)) {
        why = "size must be above 0 on every axis (scale included)";
        return false;
    }
    out.kind = ShapeKind::Box;
    out.halfExtents = half;
    return true;
}

} // namespace eng
