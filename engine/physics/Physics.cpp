/*
 * Forwards ray queries to the current engine's PhysicsWorld, which applies waiting collider
 * changes before it casts.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

std::optional<RaycastHit> Physics::raycast(const RaycastParams& ray)
{
    return Engine::current().module<PhysicsWorld>().raycast(ray);
}

void Physics::raycastBatch(std::span<const RaycastParams> rays, std::span<std::optional<RaycastHit>> out)
{
    Engine::current().module<PhysicsWorld>().raycastBatch(rays, out);
}

} // namespace eng
