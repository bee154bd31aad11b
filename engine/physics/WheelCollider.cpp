/*
 * Registers an enabled wheel with the physics module and answers queries from the state the
 * simulation keeps for wheel_. While there is no module or wheel_ is unset, the pose comes from
 * the transform, the wheel counts as off the ground and rpm is zero.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/Simulation.h"

namespace eng {

namespace {
PhysicsWorld* world()
{
    return Engine::exists() ? Engine::current().findModule<PhysicsWorld>() : nullptr;
}
} // namespace

WheelCollider::~WheelCollider()
{
    if (registered_)
        if (PhysicsWorld* w = world()) w->forget(*this);
}

void WheelCollider::onEnable() { Engine::current().module<PhysicsWorld>().changed(*this); }
void WheelCollider::onDisable() {}

void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const
{
    PhysicsWorld* w = world();
    if (!w || !wheel_) {
        // With no simulated wheel the pose is the plain centre point and the object's rotation,
        // with no suspension travel or spin.
        position = transform().transformPoint(center);
        rotation = transform().rotation();
        return;
    }
    const WheelState& s = w->simulation().wheelState(wheel_);
    position = s.centre;
    rotation = s.rotation;
}

bool WheelCollider::getGroundHit(WheelHit& hit) const
{
    PhysicsWorld* w = world();
    // onDisable reports nothing, so the enabled state is checked here: a disabled wheel has no
    // ground hit even while wheel_ is still set. On every false return hit is left untouched.
    if (!w || !wheel_ || !isActiveAndEnabled()) return false;
    const WheelState& s = w->simulation().wheelState(wheel_);
    if (!s.grounded) return false;
    hit.point = s.point;
    hit.normal = s.normal;
    hit.forwardDir = s.forwardDir;
    hit.sidewaysDir = s.sidewaysDir;
    hit.force = s.force;
    hit.forwardSlip = s.forwardSlip;
    hit.sidewaysSlip = s.sidewaysSlip;
    hit.collider = w->colliderOf(s.shape);
    return true;
}

bool WheelCollider::isGrounded() const
{
    WheelHit h;
    return getGroundHit(h);
}

float WheelCollider::rpm() const
{
    PhysicsWorld* w = world();
    return w && wheel_ ? w->simulation().wheelState(wheel_).rpm : 0.0f;
}

} // namespace eng
