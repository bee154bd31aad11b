/*
 * Turns a capsule's radius, height and axis into a y-aligned shape description, with scale applied
 * and the axis expressed as a rotation.
 */
#include "engine/physics/CapsuleCollider.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

bool CapsuleCollider::describe(ShapeDesc& out, const glm::vec3& scale, std::string& why) const
{
    if (direction < 0 || direction > 2) {
        why = "direction must be 0 (x), 1 (y) or 2 (z)";
        return false;
    }
    const glm::vec3 s = glm::abs(scale);
    const int a = direction, b = (direction + 1) % 3, c = (direction + 2) % 3;
    // The larger cross-axis scale wins, so the capsule stays round: along y, radius 0.5 under
    // scale (2, 1, 3) gives 1.5.
    const float r = radius * std::max(s[b], s[c]);
    const float h = height * s[a];
    // Negated so that NaN fails as well.
    if (!(r > 0.0f) || !std::isfinite(r) || !std::isfinite(h)) {
        why = "radius must be above 0";
        return false;
    }
    out.kind = ShapeKind::Capsule;
    out.radius = r;
    out.height = std::max(h, 2.0f * r);
    // The simulation's capsule runs along y.
    if (direction == 0) out.rotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
    if (direction == 2) out.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    return true;
}

} // namespace eng
