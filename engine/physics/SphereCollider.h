#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // metres before scale (the largest axis of the scale applies)

    bool describe(ShapeDesc& out, const glm::vec3& scale, std::string& why) const override;
};

} // namespace eng
