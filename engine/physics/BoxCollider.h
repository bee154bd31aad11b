#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};  // full edge lengths in this object's space, each > 0

    bool describe(ShapeDesc& out, const glm::vec3& scale, std::string& why) const override;
};

} // namespace eng
