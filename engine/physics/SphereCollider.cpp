/*
 * Turns the radius and the object's scale into a sphere shape, or gives the reason why it cannot.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool SphereCollider::describe(ShapeDesc& out, const glm::vec3& scale, std::string& why) const
{
    const glm::vec3 s = glm::abs(scale);
    // Radius 0.5 under scale (1, -3, 2) gives 1.5: signs are dropped and the largest axis wins.
    const float r = radius * std::max({s.x, s.y, s.z});
    if (!(r > 0.0f) || !std::isfinite(r)) {
        why = "radius must be above 0";
        return false;
    }
    out.kind = ShapeKind::Sphere;
    out.radius = r;
    return true;
}

} // namespace eng
