#pragma once
// The physics world under the components: bodies of compound shapes, static
// shapes, triggers, raycast wheels, ray queries and buffered contact changes.
// It knows nothing of scene objects; owners tag bodies and shapes with `user`.
// Bullet stays behind the pimpl.
//
// A step: wheels (ground rays, suspension, tyre friction), then the rigid-body
// step, then the touching pairs are compared with the previous step's and the
// changes kept until the next step (contacts()).
#include "engine/physics/BodyDesc.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/RayResult.h"
#include "engine/physics/ShapeDesc.h"
#include "engine/physics/WheelSettings.h"
#include "engine/physics/WheelState.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

class Simulation {
public:
    Simulation();
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    void setGravity(const glm::vec3& g);  // m/s^2, default (0, -9.81, 0)
    glm::vec3 gravity() const;

    // Bodies. A bad description (no solid shape on a dynamic body, a zero size,
    // a plane on a moving body) gives an empty id and `error` says what.
    BodyId addBody(const BodyDesc& body, std::span<const ShapeDesc> shapes, std::string* error = nullptr);
    void removeBody(BodyId id);
    bool valid(BodyId id) const;
    // Shapes of a body in the order given to addBody.
    std::vector<ShapeId> shapes(BodyId id) const;
    BodyId bodyOf(ShapeId s) const;
    std::uint64_t userOf(ShapeId s) const;
    std::uint64_t userOf(BodyId b) const;
    bool isTrigger(ShapeId s) const;

    // Pose of the body frame (not the centre of mass). For dynamic bodies this is
    // a teleport; kinematic and static ones move there for the next step.
    void setPose(BodyId id, const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 position(BodyId id) const;
    glm::quat rotation(BodyId id) const;
    glm::vec3 worldCenterOfMass(BodyId id) const;

    void setVelocity(BodyId id, const glm::vec3& v);  // m/s, world axes, at the centre of mass
    glm::vec3 velocity(BodyId id) const;
    void setAngularVelocity(BodyId id, const glm::vec3& w);  // rad/s, world axes
    glm::vec3 angularVelocity(BodyId id) const;
    glm::vec3 pointVelocity(BodyId id, const glm::vec3& worldPoint) const;
    // A force in newtons at a world point, acting during the next step only.
    void addForceAtPoint(BodyId id, const glm::vec3& force, const glm::vec3& worldPoint);
    void addForce(BodyId id, const glm::vec3& force);
    void addTorque(BodyId id, const glm::vec3& torque);
    void setMass(BodyId id, float kg);
    float mass(BodyId id) const;
    void setDrag(BodyId id, float drag, float angularDrag);
    // Body frame; also re-centres the shapes around it.
    void setCenterOfMass(BodyId id, const glm::vec3& local);
    glm::vec3 centerOfMass(BodyId id) const;
    void setKinematic(BodyId id, bool on);
    bool kinematic(BodyId id) const;

    // Wheels hang from dynamic bodies; a wheel of a removed body is gone too.
    WheelId addWheel(BodyId body, const WheelSettings& settings);
    void removeWheel(WheelId id);
    bool valid(WheelId id) const;
    WheelSettings& wheel(WheelId id);  // write before the next step
    const WheelSettings& wheel(WheelId id) const;
    const WheelState& wheelState(WheelId id) const;
    // Ground under a wheel now, from the settings and the body's pose, without
    // stepping (for a wheel created or re-enabled since the last step).
    void refreshWheel(WheelId id);

    // One step of dt seconds (the engine uses 0.02). dt <= 0 does nothing.
    void step(float dt);
    // Touching changes of the last step, sorted by pair.
    const std::vector<ContactEvent>& contacts() const;
    std::uint64_t stepCount() const;

    // The nearest hit along the ray.
    std::optional<RayResult> raycast(const RayQuery& ray) const;
    // Many short rays near one another with one broadphase query: each result is
    // exactly what raycast() returns for that ray (layer mask, triggers and
    // ignoreBody taken from each ray).
    void raycastBatch(std::span<const RayQuery> rays, std::span<std::optional<RayResult>> out) const;

    std::size_t bodyCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
