#pragma once
// The physics module: keeps the simulation in step with the scene's rigid
// bodies, colliders and wheel colliders, and at each physics step simulates,
// writes the bodies' poses back to their objects and then delivers the
// step's collision and trigger notifications.
#include "engine/core/Module.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RaycastParams.h"
#include "engine/physics/Simulation.h"

#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace eng {

class Collider;
class Component;
class RigidBody;
class WheelCollider;

class PhysicsWorld : public Module {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    int order() const override { return -100; }
    void fixedStep(float dt) override;

    std::optional<RaycastHit> raycast(const RaycastParams& ray);
    void raycastBatch(std::span<const RaycastParams> rays, std::span<std::optional<RaycastHit>> out);

    // The simulation under the components (tests and tools).
    Simulation& simulation() { return sim_; }
    // Brings bodies up to date with enabled and disabled components now
    // (each step and each query does it too).
    void sync();

    // Component notifications.
    void changed(Collider& c);
    void changed(RigidBody& rb);
    void changed(WheelCollider& w);
    void forget(Collider& c);
    void forget(RigidBody& rb);
    void forget(WheelCollider& w);

    Collider* colliderOf(ShapeId s) const;
    BodyId bodyOf(const RigidBody& rb) const;
    const Simulation& simulation() const { return sim_; }

private:
    struct Entry {
        const Component* key = nullptr;  // RigidBody, or the Collider of a static body
        BodyId body;
        std::vector<Collider*> colliders;
        std::vector<WheelCollider*> wheels;
        glm::vec3 lastPosition{0.0f};  // static bodies: the pose last given
        glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    const Component* ownerFor(const Collider& c) const;
    RigidBody* bodyFor(const WheelCollider& w) const;
    void markDirty(const Component* key);
    void removeEntry(const Component* key);
    void buildEntry(const Component* key);
    void pushBeforeStep();
    void pullAfterStep();
    void deliverContacts();
    void writeWheel(WheelCollider& w, const Entry& e);

    Simulation sim_;
    std::vector<std::unique_ptr<Entry>> entries_;  // build order
    std::unordered_map<const Component*, Entry*> byKey_;
    std::unordered_map<std::uint32_t, Collider*> byShape_;
    std::vector<Collider*> colliders_;  // registration order
    std::vector<RigidBody*> bodies_;
    std::vector<WheelCollider*> wheels_;
    std::vector<const Component*> dirty_;
    bool needsSync_ = false;
    bool ownersStale_ = false;  // a body came or went: colliders may change owner
    std::vector<RayQuery> queryScratch_;
    std::vector<std::optional<RayResult>> resultScratch_;
};

} // namespace eng
