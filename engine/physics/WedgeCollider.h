#pragma once
// A ramp: a box of `size` cut diagonally. The floor is the full bottom face;
// the slope rises from the bottom edge at -z to the top edge at +z, so a car
// driving along +z climbs it.
#include "engine/physics/Collider.h"

namespace eng {

class WedgeCollider : public Collider {
public:
    glm::vec3 size{1.0f};  // width (x), height (y), length (z), each > 0

    bool describe(ShapeDesc& out, const glm::vec3& scale, std::string& why) const override;
};

} // namespace eng
