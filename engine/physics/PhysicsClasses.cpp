#include "engine/physics/PhysicsClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FrictionCurveCodec.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WedgeCollider.h"
#include "engine/physics/WheelCollider.h"

namespace eng {

namespace {
// The fields every collider shares (the base class is abstract, so it has no entry).
template <class T>
ClassBuilder<T> collider(ClassBuilder<T> b)
{
    b.field("isTrigger", static_cast<bool T::*>(&T::isTrigger))
        .field("friction", static_cast<float T::*>(&T::friction))
        .field("bounce", static_cast<float T::*>(&T::bounce))
        .field("center", static_cast<glm::vec3 T::*>(&T::center))
        .field("layer", static_cast<int T::*>(&T::layer))
        .range(0, 31);
    return b;
}
} // namespace

void registerPhysicsClasses(ClassRegistry& r)
{
    r.add<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("centerOfMass", &RigidBody::centerOfMass)
        .field("automaticCenterOfMass", &RigidBody::automaticCenterOfMass);
    collider(r.add<BoxCollider>("BoxCollider")).field("size", &BoxCollider::size);
    collider(r.add<SphereCollider>("SphereCollider")).field("radius", &SphereCollider::radius);
    collider(r.add<CapsuleCollider>("CapsuleCollider"))
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction)
        .range(0, 2);
    collider(r.add<WedgeCollider>("WedgeCollider")).field("size", &WedgeCollider::size);
    r.add<WheelCollider>("WheelCollider")
        .field("center", &WheelCollider::center)
        .field("radius", &WheelCollider::radius)
        .range(0.01, 10)  // metres; zero or less sinks the car, which then never moves
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("spring", &WheelCollider::spring)
        .field("damper", &WheelCollider::damper)
        .field("targetPosition", &WheelCollider::targetPosition)
        .range(0, 1)
        .field("mass", &WheelCollider::mass)
        .field("forceOffset", &WheelCollider::forceOffset)
        .field("forwardFriction", &WheelCollider::forwardFriction)
        .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .field("motorTorque", &WheelCollider::motorTorque)
        .field("brakeTorque", &WheelCollider::brakeTorque)
        .field("steerAngle", &WheelCollider::steerAngle);
}

} // namespace eng
