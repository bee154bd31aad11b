/*
 * Measures suspension travel from the ground contact, turns an axle's left-right difference into
 * opposing forces on the body, and copies collider poses to meshes.
 */
#include "game/vehicle/WheelPhysics.h"

#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>

namespace vehicle {

using namespace eng;

float suspensionTravel(WheelCollider& w, bool& grounded)
{
    WheelHit hit;
    grounded = w.getGroundHit(hit);
    if (!grounded) return 1.0f;
    const float y = w.transform().inverseTransformPoint(hit.point).y;
    // The contact lies below the wheel's origin, so y is negative: y -0.4, radius 0.3 and distance
    // 0.2 give 0.5.
    return (-y - w.radius) / w.suspensionDistance;
}

void antiRoll(RigidBody& body, WheelCollider& left, WheelCollider& right, float stiffness, float cap)
{
    bool groundedL = false, groundedR = false;
    const float travelL = suspensionTravel(left, groundedL);
    const float travelR = suspensionTravel(right, groundedR);
    // A lifted left wheel counts as 1; against 0.4 on the right, stiffness 6000 gives 3600,
    // applied on the right alone.
    const float force = std::clamp((travelL - travelR) * stiffness, -cap, cap);
    if (groundedL) body.addForceAtPosition(-force * left.transform().up(), left.transform().position());
    if (groundedR) body.addForceAtPosition(force * right.transform().up(), right.transform().position());
}

void copyWheelPose(WheelCollider& w, Transform& mesh)
{
    glm::vec3 pos;
    glm::quat rot;
    w.getWorldPose(pos, rot);
    mesh.setPosition(pos);
    mesh.setRotation(rot);
}

} // namespace vehicle
