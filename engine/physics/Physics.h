#pragma once
// Scene queries against the physics world of the current Engine. A ray that
// starts inside a collider does not hit that collider.
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RaycastParams.h"

#include <optional>
#include <span>

namespace eng {

class Physics {
public:
    static std::optional<RaycastHit> raycast(const RaycastParams& ray);
    // Many short rays close together (a wheel's probe fan) in one broadphase
    // query; each answer equals raycast() for that ray.
    static void raycastBatch(std::span<const RaycastParams> rays, std::span<std::optional<RaycastHit>> out);
};

} // namespace eng
