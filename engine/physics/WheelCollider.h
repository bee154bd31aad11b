#pragma once
// A raycast wheel under the nearest RigidBody above it. Its transform is the
// top of the suspension: the wheel centre hangs from there along -up by up to
// suspensionDistance, and its forward (+z) is the rolling direction before
// steering. Disabling it takes every force off and reports no ground.
#include "engine/core/Behaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/physics/FrictionCurve.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/WheelHit.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class PhysicsWorld;

// What the physics world keeps about one wheel; a copy hangs under no body yet.
struct WheelRegistration {
    WheelId wheel_;
    const Component* owner_ = nullptr;
    bool registered_ = false;
    std::size_t slot_ = 0;  // place in the world's registration list
};

class WheelCollider : public Behaviour, private NotCopied<WheelRegistration> {
public:
    WheelCollider() = default;
    WheelCollider(const WheelCollider& other) = default;
    ~WheelCollider() override;

    glm::vec3 center{0.0f};           // offset of the suspension top in this object's space
    float radius = 0.5f;              // metres; read at every step, so it may change every frame
    float suspensionDistance = 0.3f;  // metres of travel
    float spring = 35000.0f;          // N/m about the target position
    float damper = 4500.0f;           // N s/m
    float targetPosition = 0.5f;      // rest point along the travel: 0 extended, 1 compressed
    float mass = 20.0f;               // kg (spin inertia 0.5 m r^2)
    float forceOffset = 0.0f;         // metres below the centre where tyre forces act
    FrictionCurve forwardFriction = FrictionCurve::forwardDefault();
    FrictionCurve sidewaysFriction = FrictionCurve::sidewaysDefault();
    float motorTorque = 0.0f;  // N m; positive drives toward this object's forward axis
    float brakeTorque = 0.0f;  // N m, >= 0
    float steerAngle = 0.0f;   // degrees about this object's up; positive turns clockwise seen from above

    // The wheel's centre (at the suspension's current compression) and rotation
    // (this object's, then steer, then spin about the axle).
    void getWorldPose(glm::vec3& position, glm::quat& rotation) const;
    // The ground under the wheel; false when it is in the air or disabled.
    bool getGroundHit(WheelHit& hit) const;
    bool isGrounded() const;
    float rpm() const;  // positive when rolling forward

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    template <class> friend class SlotList;
};

} // namespace eng
