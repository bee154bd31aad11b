/*
 * Ties a collider's life to the physics world, which is told when the collider is enabled,
 * disabled or destroyed.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace eng {

Collider::~Collider()
{
    if (registered_ && Engine::exists())
        if (auto* w = Engine::current().findModule<PhysicsWorld>()) w->forget(*this);
}

RigidBody* Collider::attachedRigidBody() const
{
    // An owner equal to this collider means a static entry, so no body is returned.
    return owner_ && owner_ != this ? static_cast<RigidBody*>(const_cast<Component*>(owner_)) : nullptr;
}

void Collider::onEnable() { Engine::current().module<PhysicsWorld>().changed(*this); }

void Collider::onDisable()
{
    if (Engine::exists())
        if (auto* w = Engine::current().findModule<PhysicsWorld>()) w->changed(*this);
}

} // namespace eng
