#pragma once
// A collision shape on a scene object. With a RigidBody on the object or a
// parent, it becomes part of that body (one compound per body); without one it
// is static. Size, centre and scale are read when the body is (re)built: after
// the collider is enabled, or its body changes.
#include "engine/core/Behaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/ShapeDesc.h"

#include <glm/glm.hpp>

#include <cstddef>

#include <string>

namespace eng {

class RigidBody;
class PhysicsWorld;

// What the physics world keeps about one collider; a copy is built into nothing.
struct ColliderRegistration {
    const Component* owner_ = nullptr;  // the body key it is built into
    ShapeId shape_;
    bool registered_ = false;
    std::size_t slot_ = 0;        // place in the world's registration list
    std::size_t memberSlot_ = 0;  // place in its body's member list
};

class Collider : public Behaviour, private NotCopied<ColliderRegistration> {
public:
    Collider() = default;
    Collider(const Collider& other) = default;
    ~Collider() override;

    bool isTrigger = false;    // no push; reports trigger enter and exit
    float friction = 0.6f;     // >= 0; combined with the other side by product
    float bounce = 0.0f;       // 0..1
    glm::vec3 center{0.0f};    // in this object's space, scaled with it
    int layer = 0;             // 0..31, for ray layer masks

    // The body this collider is part of; nullptr when static or not yet built.
    RigidBody* attachedRigidBody() const;

    // The shape in this object's space with scale applied; false (and a reason)
    // when the size makes no shape.
    virtual bool describe(ShapeDesc& out, const glm::vec3& scale, std::string& why) const = 0;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    template <class> friend class SlotList;
};

} // namespace eng
