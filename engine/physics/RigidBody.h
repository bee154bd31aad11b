#pragma once
// Makes its object (and the colliders on it and below it, down to another
// body) one moving body. The physics writes the object's world pose after
// every step; moving the object by hand teleports the body.
//
// Fields are read at every physics step, so scene data and code may set them
// at any time. Velocities are world axes, m/s and rad/s.
#include "engine/core/Behaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/physics/PhysicsIds.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class PhysicsWorld;

// What the physics world keeps about one body; a copy has no body yet.
struct RigidBodyRegistration {
    BodyId body_;
    bool registered_ = false;
    std::size_t slot_ = 0;  // place in the world's registration list
    // Velocities written before the body exists, applied when it is built.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngular_{0.0f};
    // What the world last applied, to notice changes of the fields.
    float appliedMass_ = -1.0f, appliedDrag_ = -1.0f, appliedAngularDrag_ = -1.0f;
    bool appliedKinematic_ = false;
    glm::vec3 appliedCom_{0.0f};
    bool appliedAutoCom_ = true;
    glm::vec3 writtenPosition_{0.0f};
    glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

class RigidBody : public Behaviour, private NotCopied<RigidBodyRegistration> {
public:
    RigidBody() = default;
    RigidBody(const RigidBody& other) = default;
    ~RigidBody() override;

    float mass = 1.0f;          // kg, > 0
    float drag = 0.0f;          // 1/s: speed decays as exp(-drag * t)
    float angularDrag = 0.05f;  // 1/s
    bool isKinematic = false;   // moved only through its transform; pushes others
    // The centre of mass in this object's space; used when automaticCenterOfMass
    // is false (setting it through setCenterOfMass clears the flag).
    glm::vec3 centerOfMass{0.0f};
    bool automaticCenterOfMass = true;

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    // Velocity of the body at a world point.
    glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;
    // Forces in newtons acting during the next physics step (continuous, not impulses).
    void addForce(const glm::vec3& force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint);
    void addTorque(const glm::vec3& torque);
    void setCenterOfMass(const glm::vec3& local);
    // World centre of mass (the object's position until the body is built).
    glm::vec3 worldCenterOfMass() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    template <class> friend class SlotList;
};

} // namespace eng
