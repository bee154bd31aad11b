#pragma once
// The physics module: keeps the simulation in step with the scene's rigid
// bodies, colliders and wheel colliders, and at each physics step simulates,
// writes the bodies' poses back to their objects and then delivers the
// step's collision and trigger notifications.
#include "engine/core/Module.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/RayResult.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RaycastParams.h"

#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

class Collider;
class Component;
class RigidBody;
class Simulation;
class WheelCollider;
template <class> class SlotList;

// Only moving bodies are visited each step; a static collider is built once
// and then looked at again only when its transform reports a move.
class PhysicsWorld : public Module, private TransformWatcher {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    int order() const override { return -100; }
    void fixedStep(float dt) override;

    std::optional<RaycastHit> raycast(const RaycastParams& ray);
    void raycastBatch(std::span<const RaycastParams> rays, std::span<std::optional<RaycastHit>> out);

    // The simulation under the components (this module and its white-box tests:
    // the class is in internal/).
    Simulation& simulation() { return *sim_; }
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
    const Simulation& simulation() const { return *sim_; }

private:
    // What a body is built from: a RigidBody (with the colliders under it) or
    // a static collider on its own.
    struct Key {
        RigidBody* rb = nullptr;
        Collider* collider = nullptr;
        const Component* id() const;
    };
    struct Entry {
        Key key;
        BodyId body;
        std::vector<Collider*> colliders;
        std::vector<WheelCollider*> wheels;
        std::size_t slot_ = 0;  // in moving_ (bodies) or moved_ (statics, while moved)
        std::size_t watchSlot = 0;  // statics: in staticsByTransform_[its transform]
        // Static bodies: the pose and scale last given, and whether a move waits.
        glm::vec3 lastPosition{0.0f};
        glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lastScale{1.0f};
        bool moved = false;
    };

    static Key keyOf(const Collider& c);  // from its owner_
    Key ownerFor(const Collider& c) const;
    RigidBody* bodyFor(const WheelCollider& w) const;
    RigidBody* bodyOn(const SceneObject& o) const;
    void markDirty(const Key& key);
    void removeEntry(const Component* key);
    void buildEntry(const Key& key);
    void applyStaticMoves();
    void pushBeforeStep();
    void pullAfterStep();
    void deliverContacts();
    void writeWheel(WheelCollider& w, const Entry& e);
    void transformMoved(Transform& t) override;

    std::unique_ptr<Simulation> sim_;
    std::unordered_map<const Component*, std::unique_ptr<Entry>> byKey_;
    std::vector<Entry*> moving_;  // RigidBody entries: the only ones pushed and pulled
    // Static entries by the transform they follow (many colliders may share one object).
    std::unordered_map<const Transform*, std::vector<Entry*>> staticsByTransform_;
    std::vector<Entry*> moved_;   // static entries whose transform moved since the last sync; nullptr: gone
    std::unordered_map<std::uint32_t, Collider*> byShape_;
    // Objects with a registered RigidBody, and those bodies.
    std::unordered_map<const SceneObject*, std::vector<RigidBody*>> bodyObjects_;
    std::unique_ptr<SlotList<Collider>> colliders_;  // registration order
    std::unique_ptr<SlotList<RigidBody>> bodies_;
    std::unique_ptr<SlotList<WheelCollider>> wheels_;
    std::vector<const Component*> dirty_;                 // in the order they were marked
    std::unordered_map<const Component*, Key> dirtyKeys_;  // what each still-dirty id is
    bool needsSync_ = false;
    bool ownersStale_ = false;  // a body came or went: colliders may change owner
    std::vector<RayQuery> queryScratch_;
    std::vector<std::optional<RayResult>> resultScratch_;
};

} // namespace eng
