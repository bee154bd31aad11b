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

// Ranges of the fields, generous but physical: a value outside fails the load
// naming the field, instead of a body that is flung, frozen or left out.
constexpr double kMaxLength = 1e5;     // metres: sizes, radii
constexpr double kMaxOffset = 1e4;     // metres: centres and centres of mass from the object
constexpr double kMaxDrag = 1e3;       // 1/s
constexpr double kMaxFriction = 100;

// The fields every collider shares (the base class is abstract, so it has no entry).
template <class T>
ClassBuilder<T> collider(ClassBuilder<T> b)
{
    b.field("isTrigger", static_cast<bool T::*>(&T::isTrigger))
        .field("friction", static_cast<float T::*>(&T::friction))
        .range(0, kMaxFriction)
        .field("bounce", static_cast<float T::*>(&T::bounce))
        .range(0, 1)
        .field("center", static_cast<glm::vec3 T::*>(&T::center))
        .range(-kMaxOffset, kMaxOffset)
        .field("layer", static_cast<int T::*>(&T::layer))
        .range(0, 31);
    return b;
}
} // namespace

void registerPhysicsClasses(ClassRegistry& r)
{
    r.add<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .range(1e-3, 1e6)  // kg: a gram to a thousand tonnes
        .field("drag", &RigidBody::drag)
        .range(0, kMaxDrag)
        .field("angularDrag", &RigidBody::angularDrag)
        .range(0, kMaxDrag)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("centerOfMass", &RigidBody::centerOfMass)
        .range(-kMaxOffset, kMaxOffset)
        .field("automaticCenterOfMass", &RigidBody::automaticCenterOfMass);
    // Sizes of 0 load, and the collider is then left out with a message.
    collider(r.add<BoxCollider>("BoxCollider")).field("size", &BoxCollider::size).range(0, kMaxLength);
    collider(r.add<SphereCollider>("SphereCollider")).field("radius", &SphereCollider::radius).range(0, kMaxLength);
    collider(r.add<CapsuleCollider>("CapsuleCollider"))
        .field("radius", &CapsuleCollider::radius)
        .range(0, kMaxLength)
        .field("height", &CapsuleCollider::height)
        .range(0, kMaxLength)
        .field("direction", &CapsuleCollider::direction)
        .range(0, 2);
    collider(r.add<WedgeCollider>("WedgeCollider")).field("size", &WedgeCollider::size).range(0, kMaxLength);
    r.add<WheelCollider>("WheelCollider")
        .field("center", &WheelCollider::center)
        .range(-kMaxOffset, kMaxOffset)
        .field("radius", &WheelCollider::radius)
        .range(0.01, 10)  // metres; zero or less sinks the car, which then never moves
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .range(0, 10)  // metres
        .field("spring", &WheelCollider::spring)
        .range(0, 1e7)  // N/m
        .field("damper", &WheelCollider::damper)
        .range(0, 1e6)  // N s/m
        .field("targetPosition", &WheelCollider::targetPosition)
        .range(0, 1)
        .field("mass", &WheelCollider::mass)
        .range(0.01, 1e4)  // kg
        .field("forceOffset", &WheelCollider::forceOffset)
        .range(-10, 10)  // metres
        .field("forwardFriction", &WheelCollider::forwardFriction)
        .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .field("motorTorque", &WheelCollider::motorTorque)
        .range(-1e6, 1e6)  // N m
        .field("brakeTorque", &WheelCollider::brakeTorque)
        .range(0, 1e6)  // N m
        .field("steerAngle", &WheelCollider::steerAngle)
        .range(-180, 180);  // degrees
}

} // namespace eng
