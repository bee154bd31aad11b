#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included; below 2 * radius it is a sphere
    int direction = 1;    // axis of the capsule in this object's space: 0 x, 1 y, 2 z

    bool describe(ShapeDesc& out, const glm::vec3& scale, std::string& why) const override;
};

} // namespace eng
