/*
 * Keeps the simulation in step with the scene's components and answers ray queries. Changes to
 * components mostly just queue work: dirty_ and dirtyKeys_ list entries to rebuild, moved_ lists
 * static ones to reposition, and needsSync_ says that something waits. sync() settles this at the
 * start of fixedStep() and of ray queries. An Entry is one simulated body, keyed by its RigidBody
 * or, when static, by its lone collider; owner_ and shape_ record where a collider was built in. A
 * fixed step then pushes edits, steps, pulls poses and delivers contacts, in that order.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Collision.h"
#include "engine/core/ContactDelivery.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/internal/Simulation.h"
#include "engine/physics/internal/SlotList.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

template <class T>
void eraseValue(std::vector<T>& v, const T& x)
{
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// Contact messages for a compound go to the object that carries the body; a static collider's go
// to its own object.
SceneObject& targetOf(Collider& c)
{
    if (RigidBody* rb = c.attachedRigidBody()) return rb->object();
    return c.object();
}

} // namespace

PhysicsWorld::PhysicsWorld()
    : sim_(std::make_unique<Simulation>()),
      colliders_(std::make_unique<SlotList<Collider>>()),
      bodies_(std::make_unique<SlotList<RigidBody>>()),
      wheels_(std::make_unique<SlotList<WheelCollider>>())
{
}

// Clearing registered_ makes a later ~Collider() skip its call to forget(). Null slots are
// skipped, since the lists can hold them. Each static entry gets one unwatch(), matching the one
// watch() made when it was built.
PhysicsWorld::~PhysicsWorld()
{
    // Components that outlive the module must not call back into it.
    for (const auto& [t, entries] : staticsByTransform_)
        for (std::size_t i = 0; i < entries.size(); ++i) const_cast<Transform*>(t)->unwatch(*this);
    for (Collider* c : colliders_->items()) {
        if (!c) continue;
        c->registered_ = false;
        c->owner_ = nullptr;
        c->shape_ = {};
    }
    for (RigidBody* rb : bodies_->items()) {
        if (!rb) continue;
        rb->registered_ = false;
        rb->body_ = {};
    }
    for (WheelCollider* w : wheels_->items()) {
        if (!w) continue;
        w->registered_ = false;
        w->wheel_ = {};
        w->owner_ = nullptr;
    }
}

// ---- registration ----

const Component* PhysicsWorld::Key::id() const
{
    return rb ? static_cast<const Component*>(rb) : static_cast<const Component*>(collider);
}

// Rebuilds a key from owner_: null means not built, the collider's own address means a static
// entry, and another address is a RigidBody.
PhysicsWorld::Key PhysicsWorld::keyOf(const Collider& c)
{
    if (!c.owner_) return {};
    if (c.owner_ == &c) return {nullptr, const_cast<Collider*>(&c)};
    return {static_cast<RigidBody*>(const_cast<Component*>(c.owner_)), nullptr};
}

void PhysicsWorld::changed(Collider& c)
{
    if (!c.registered_) {
        c.registered_ = true;
        colliders_->add(&c);
    }
    // Only this collider can have changed owner.
    const Key want = c.isActiveAndEnabled() ? ownerFor(c) : Key{};
    // The current owner is marked even if it stays the owner, so that the rebuild reads the
    // collider's size, centre and friction again. When a collider goes from body A to body B, both
    // are marked: A to lose the shape, B to gain it.
    if (c.owner_) markDirty(keyOf(c));
    if (want.id() && want.id() != c.owner_) markDirty(want);
    needsSync_ = true;
}

void PhysicsWorld::changed(RigidBody& rb)
{
    if (!rb.registered_) {
        rb.registered_ = true;
        bodies_->add(&rb);
        bodyObjects_[&rb.object()].push_back(&rb);
    }
    markDirty({&rb, nullptr});
    // Switching a body on or off can hand colliders and wheels below it to another body, so owners
    // are worked out again at the next sync().
    ownersStale_ = true;
    needsSync_ = true;
}

void PhysicsWorld::changed(WheelCollider& w)
{
    // Work is needed only on first registration: later edits of its fields or enabled state reach
    // the simulation through writeWheel() before each step.
    if (!w.registered_) {
        w.registered_ = true;
        wheels_->add(&w);
        RigidBody* want = bodyFor(w);
        if (want != w.owner_) {
            if (w.owner_) markDirty({static_cast<RigidBody*>(const_cast<Component*>(w.owner_)), nullptr});
            if (want) markDirty({want, nullptr});
        }
        needsSync_ = true;
    }
}

void PhysicsWorld::forget(Collider& c)
{
    colliders_->remove(&c);
    dirtyKeys_.erase(&c);  // its place in dirty_ is skipped
    // A static entry has no other collider, so it goes at once. A body's entry is rebuilt at the
    // next sync(), and until then the collider must be out of its member list, because
    // removeEntry() writes to each member.
    if (c.owner_ == &c) {
        removeEntry(&c);
    } else if (c.owner_) {
        auto it = byKey_.find(c.owner_);
        if (it != byKey_.end()) {
            // Swap-remove: a body of n colliders comes apart in time linear in n.
            std::vector<Collider*>& members = it->second->colliders;
            // With members {A, B, C}, forgetting A moves C to place 0 and sets its memberSlot_ to
            // 0. The check below keeps a stale slot from removing another collider.
            const std::size_t i = c.memberSlot_;
            if (i < members.size() && members[i] == &c) {
                members[i] = members.back();
                members[i]->memberSlot_ = i;
                members.pop_back();
            }
        }
        // Comes before owner_ is cleared, since keyOf() reads it.
        markDirty(keyOf(c));
    }
    // The simulated shape may live on until the rebuild; without this entry, colliderOf() finds
    // nothing for it and its contacts are dropped.
    if (c.shape_) byShape_.erase(c.shape_.value);
    c.owner_ = nullptr;
    c.shape_ = {};
    c.registered_ = false;
    needsSync_ = true;
}

void PhysicsWorld::forget(RigidBody& rb)
{
    removeEntry(&rb);  // lets go of its colliders and wheels
    bodies_->remove(&rb);
    if (auto it = bodyObjects_.find(&rb.object()); it != bodyObjects_.end()) {
        eraseValue(it->second, &rb);
        if (it->second.empty()) bodyObjects_.erase(it);
    }
    dirtyKeys_.erase(&rb);
    rb.registered_ = false;
    // The released colliders now have no owner, so the next sync() gives them to a body further up
    // or makes them static.
    ownersStale_ = true;
    needsSync_ = true;
}

void PhysicsWorld::forget(WheelCollider& w)
{
    if (w.wheel_) sim_->removeWheel(w.wheel_);
    if (w.owner_) {
        auto it = byKey_.find(w.owner_);
        if (it != byKey_.end()) eraseValue(it->second->wheels, &w);
    }
    wheels_->remove(&w);
    w.wheel_ = {};
    w.owner_ = nullptr;
    w.registered_ = false;
}

void PhysicsWorld::markDirty(const Key& key)
{
    if (!key.id()) return;
    if (dirtyKeys_.emplace(key.id(), key).second) dirty_.push_back(key.id());
    needsSync_ = true;
}

RigidBody* PhysicsWorld::bodyOn(const SceneObject& o) const
{
    auto it = bodyObjects_.find(&o);
    if (it == bodyObjects_.end()) return nullptr;  // most objects: no type search at all
    // One body on the object (the usual case): no search of its components,
    // which may be many.
    if (it->second.size() == 1) return it->second[0]->isActiveAndEnabled() ? it->second[0] : nullptr;
    for (RigidBody* rb : o.getComponents<RigidBody>())
        if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

// The nearest active body wins, starting at the collider's own object: with bodies on both a car
// and its door, a collider under the door belongs to the door. With none, the collider keys its
// own static entry, so the result is never empty.
PhysicsWorld::Key PhysicsWorld::ownerFor(const Collider& c) const
{
    for (const SceneObject* o = &c.object(); o; o = o->parent())
        if (RigidBody* rb = bodyOn(*o)) return {rb, nullptr};
    return {nullptr, const_cast<Collider*>(&c)};
}

RigidBody* PhysicsWorld::bodyFor(const WheelCollider& w) const
{
    for (const SceneObject* o = &w.object(); o; o = o->parent())
        if (RigidBody* rb = bodyOn(*o)) return rb;
    return nullptr;
}

Collider* PhysicsWorld::colliderOf(ShapeId s) const
{
    auto it = byShape_.find(s.value);
    return it == byShape_.end() ? nullptr : it->second;
}

BodyId PhysicsWorld::bodyOf(const RigidBody& rb) const { return rb.body_; }

// ---- building ----

void PhysicsWorld::transformMoved(Transform& t)
{
    auto it = staticsByTransform_.find(&t);
    if (it == staticsByTransform_.end()) return;
    for (Entry* e : it->second) {
        // Queued once however often the Transform moves before the next sync(). For a static entry
        // slot_ is its place in moved_; for a body it is its place in moving_.
        if (e->moved) continue;
        e->moved = true;
        e->slot_ = moved_.size();
        moved_.push_back(e);
        needsSync_ = true;
    }
}

void PhysicsWorld::applyStaticMoves()
{
    std::vector<Entry*> work;
    work.swap(moved_);
    for (Entry* e : work) {
        if (!e) continue;  // removed since it moved
        e->moved = false;
        const Transform& t = e->key.collider->transform();
        const glm::vec3 scale = t.lossyScale();
        // Scale is part of the built shape, so a new pose isn't enough. sync() collects dirty_
        // after this call, so the rebuild happens in the same pass.
        if (scale != e->lastScale) {
            markDirty(e->key);  // a new size: built again
            continue;
        }
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        if (p != e->lastPosition || q != e->lastRotation) {
            sim_->setPose(e->body, p, q);
            e->lastPosition = p;
            e->lastRotation = q;
        }
    }
}

void PhysicsWorld::sync()
{
    if (!needsSync_) return;
    needsSync_ = false;
    if (ownersStale_) {
        ownersStale_ = false;
        for (Collider* c : colliders_->items()) {
            if (!c) continue;
            const Key want = c->isActiveAndEnabled() ? ownerFor(*c) : Key{};
            if (want.id() != c->owner_) {
                // An inactive collider has an empty want, which markDirty() ignores; only its
                // former owner is rebuilt.
                if (c->owner_) markDirty(keyOf(*c));
                markDirty(want);
            }
        }
        for (WheelCollider* w : wheels_->items()) {
            if (!w) continue;
            RigidBody* want = bodyFor(*w);
            if (want != w->owner_) {
                if (w->owner_) markDirty({static_cast<RigidBody*>(const_cast<Component*>(w->owner_)), nullptr});
                if (want) markDirty({want, nullptr});
            }
        }
    }
    applyStaticMoves();
    // Only ids still in dirtyKeys_ count: a forgotten component left its id
    // behind in dirty_ (removing it there would cost a scan per forget).
    std::vector<Key> work;
    for (const Component* id : dirty_)
        if (auto it = dirtyKeys_.find(id); it != dirtyKeys_.end()) {
            work.push_back(it->second);
            // Erasing on the first match also covers an id listed twice, as when a new component
            // takes a forgotten one's address: it is worked once.
            dirtyKeys_.erase(it);
        }
    dirty_.clear();
    // All removals come before any build. If a collider went from body A to B and B were built
    // first, removing A would then wipe the shape id B had just given it.
    for (const Key& key : work) removeEntry(key.id());
    for (const Key& key : work) buildEntry(key);
    needsSync_ = !dirty_.empty() || !moved_.empty();
}

void PhysicsWorld::removeEntry(const Component* key)
{
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return;
    std::unique_ptr<Entry> owned = std::move(it->second);
    byKey_.erase(it);
    Entry* e = owned.get();
    if (RigidBody* rb = e->key.rb) {
        if (sim_->valid(e->body)) {
            // Saved for buildEntry(), so a body rebuilt at 20 m/s, say because a collider was
            // added, goes on at 20 m/s.
            rb->pendingVelocity_ = sim_->velocity(e->body);
            rb->pendingAngular_ = sim_->angularVelocity(e->body);
        }
        rb->body_ = {};
        // Swap-remove: the order bodies are pushed and pulled in does not matter.
        moving_[e->slot_] = moving_.back();
        moving_[e->slot_]->slot_ = e->slot_;
        moving_.pop_back();
    } else {
        Transform& t = e->key.collider->transform();
        if (auto s = staticsByTransform_.find(&t); s != staticsByTransform_.end()) {
            // Swap-remove: n colliders of one object come apart in time linear in n.
            std::vector<Entry*>& list = s->second;
            const std::size_t i = e->watchSlot;
            if (i < list.size() && list[i] == e) {
                list[i] = list.back();
                list[i]->watchSlot = i;
                list.pop_back();
            }
            if (list.empty()) staticsByTransform_.erase(s);
        }
        t.unwatch(*this);
        // Emptied, not erased, so the slot_ of the other queued entries stays right;
        // applyStaticMoves() skips the hole.
        if (e->moved && e->slot_ < moved_.size() && moved_[e->slot_] == e) moved_[e->slot_] = nullptr;
    }
    for (Collider* c : e->colliders) {
        if (c->owner_ == key) c->owner_ = nullptr;
        if (c->shape_) byShape_.erase(c->shape_.value);
        c->shape_ = {};
    }
    for (WheelCollider* w : e->wheels) {
        w->wheel_ = {};
        w->owner_ = nullptr;
    }
    sim_->removeBody(e->body);
}

void PhysicsWorld::buildEntry(const Key& key)
{
    if (!key.id() || byKey_.count(key.id())) return;
    RigidBody* rb = key.rb;
    Collider* staticCollider = key.collider;
    // A key can be marked and yet have nothing to build: its body was switched off, or its static
    // collider now has a body above it. The early returns leave it removed.
    if (rb && !rb->isActiveAndEnabled()) return;
    if (staticCollider &&
        (!staticCollider->isActiveAndEnabled() || ownerFor(*staticCollider).collider != staticCollider))
        return;

    const Transform& bt = key.id()->transform();
    const glm::vec3 bodyPos = bt.position();
    const glm::quat bodyRot = bt.rotation();
    const glm::quat inv = glm::inverse(bodyRot);

    auto entry = std::make_unique<Entry>();
    entry->key = key;
    entry->lastPosition = bodyPos;
    entry->lastRotation = bodyRot;
    entry->lastScale = bt.lossyScale();
    std::vector<ShapeDesc> shapes;
    std::vector<Collider*> members;
    // shapes and members grow together, so place i in one matches place i in the other; a collider
    // that fails describe() enters neither.
    auto addCollider = [&](Collider& c) {
        ShapeDesc d;
        std::string why;
        const Transform& ct = c.transform();
        if (!c.describe(d, ct.lossyScale(), why)) {
            Log::format("{} on {}: {}; it is left out of the physics until fixed", c.className(), c.object().path(),
                        why);
            return;
        }
        // World centre into body space: for an unrotated body at (10, 0, 0), a centre at (10, 1,
        // 0) becomes (0, 1, 0).
        d.position = inv * (ct.transformPoint(c.center) - bodyPos);
        // Read right to left: the shape's own turn from describe(), then the collider's rotation,
        // then into body space. Normalizing removes rounding drift.
        d.rotation = glm::normalize(inv * ct.rotation() * d.rotation);
        d.isTrigger = c.isTrigger;
        d.friction = std::max(0.0f, c.friction);
        d.bounce = std::clamp(c.bounce, 0.0f, 1.0f);
        d.layer = static_cast<std::uint32_t>(std::clamp(c.layer, 0, 31));
        shapes.push_back(std::move(d));
        members.push_back(&c);
    };
    BodyDesc desc;
    desc.position = bodyPos;
    desc.rotation = bodyRot;
    if (rb) {
        std::vector<Collider*> under;
        rb->object().getComponentsInChildren(under, false);
        // Registration order, as the compound has always been built in.
        std::sort(under.begin(), under.end(), [](const Collider* a, const Collider* b) { return a->slot_ < b->slot_; });
        // ownerFor() leaves out colliders that belong to a nested body. One not registered yet
        // joins later, when its onEnable() calls changed().
        for (Collider* c : under)
            if (c->registered_ && c->isActiveAndEnabled() && ownerFor(*c).rb == rb) addCollider(*c);
        desc.mass = rb->mass > 0.0f ? rb->mass : 1.0f;
        if (!(rb->mass > 0.0f))
            Log::format("RigidBody on {}: mass must be above 0 kg (was {}); using 1 kg", rb->object().path(), rb->mass);
        desc.drag = rb->drag;
        desc.angularDrag = rb->angularDrag;
        desc.kinematic = rb->isKinematic;
        if (!rb->automaticCenterOfMass) desc.centerOfMass = rb->centerOfMass;
    } else {
        desc.isStatic = true;
        addCollider(*staticCollider);
        if (shapes.empty()) return;
    }
    std::string err;
    entry->body = sim_->addBody(desc, shapes, &err);
    if (!entry->body) {
        const Component& k = *key.id();
        Log::format("{} on {}: {}; it is left out of the physics until fixed", k.className(), k.object().path(), err);
        return;
    }
    // The loop below relies on the simulation listing shapes in the order they were passed in.
    const std::vector<ShapeId> ids = sim_->shapes(entry->body);
    for (std::size_t i = 0; i < members.size() && i < ids.size(); ++i) {
        members[i]->owner_ = key.id();
        members[i]->memberSlot_ = i;
        members[i]->shape_ = ids[i];
        byShape_[ids[i].value] = members[i];
    }
    entry->colliders = members;
    if (rb) {
        rb->body_ = entry->body;
        sim_->setVelocity(entry->body, rb->pendingVelocity_);
        sim_->setAngularVelocity(entry->body, rb->pendingAngular_);
        // The applied values are what the simulation now holds, so pushBeforeStep() sends only
        // later edits. Mass takes the substituted 1 kg when the field is not above 0.
        rb->appliedMass_ = desc.mass;
        rb->appliedDrag_ = rb->drag;
        rb->appliedAngularDrag_ = rb->angularDrag;
        rb->appliedKinematic_ = rb->isKinematic;
        rb->appliedCom_ = rb->centerOfMass;
        rb->appliedAutoCom_ = rb->automaticCenterOfMass;
        rb->writtenPosition_ = bodyPos;
        rb->writtenRotation_ = bodyRot;
        std::vector<WheelCollider*> wheelsUnder;
        rb->object().getComponentsInChildren(wheelsUnder, true);
        std::sort(wheelsUnder.begin(), wheelsUnder.end(),
                  [](const WheelCollider* a, const WheelCollider* b) { return a->slot_ < b->slot_; });
        for (WheelCollider* w : wheelsUnder) {
            if (!w->registered_ || bodyFor(*w) != rb) continue;
            w->owner_ = rb;
            w->wheel_ = sim_->addWheel(entry->body, WheelSettings{});
            entry->wheels.push_back(w);
            writeWheel(*w, *entry);
            sim_->refreshWheel(w->wheel_);
        }
        entry->slot_ = moving_.size();
        moving_.push_back(entry.get());
    } else {
        Transform& t = staticCollider->transform();
        // From here transformMoved() hears of moves. Several colliders on one object share a list,
        // and watchSlot is this entry's place in it.
        t.watch(*this);
        std::vector<Entry*>& list = staticsByTransform_[&t];
        entry->watchSlot = list.size();
        list.push_back(entry.get());
    }
    byKey_[key.id()] = std::move(entry);
}

void PhysicsWorld::writeWheel(WheelCollider& w, const Entry& e)
{
    if (!w.wheel_) return;
    const Transform& bt = e.key.id()->transform();
    const glm::quat inv = glm::inverse(bt.rotation());
    const Transform& wt = w.transform();
    // A reference into the simulation: the fields are written in place, before each step, so wheel
    // edits need no rebuild.
    WheelSettings& s = sim_->wheel(w.wheel_);
    s.mountPosition = inv * (wt.transformPoint(w.center) - bt.position());
    s.mountRotation = glm::normalize(inv * wt.rotation());
    s.radius = w.radius;
    s.suspensionDistance = w.suspensionDistance;
    s.spring = w.spring;
    s.damper = w.damper;
    s.targetPosition = w.targetPosition;
    s.mass = w.mass;
    s.forceOffset = w.forceOffset;
    s.forwardFriction = w.forwardFriction;
    s.sidewaysFriction = w.sidewaysFriction;
    s.motorTorque = w.motorTorque;
    s.brakeTorque = w.brakeTorque;
    s.steerAngle = w.steerAngle;
    s.enabled = w.isActiveAndEnabled();
}

// ---- stepping ----

void PhysicsWorld::pushBeforeStep()
{
    for (Entry* ep : moving_) {
        Entry& e = *ep;
        RigidBody* rb = e.key.rb;
        if (rb->mass != rb->appliedMass_ && rb->mass > 0.0f) {
            sim_->setMass(e.body, rb->mass);
            rb->appliedMass_ = rb->mass;
        }
        if (rb->drag != rb->appliedDrag_ || rb->angularDrag != rb->appliedAngularDrag_) {
            sim_->setDrag(e.body, rb->drag, rb->angularDrag);
            rb->appliedDrag_ = rb->drag;
            rb->appliedAngularDrag_ = rb->angularDrag;
        }
        if (rb->isKinematic != rb->appliedKinematic_) {
            sim_->setKinematic(e.body, rb->isKinematic);
            rb->appliedKinematic_ = rb->isKinematic;
        }
        if (rb->automaticCenterOfMass != rb->appliedAutoCom_ ||
            (!rb->automaticCenterOfMass && rb->centerOfMass != rb->appliedCom_)) {
            if (!rb->automaticCenterOfMass) sim_->setCenterOfMass(e.body, rb->centerOfMass);
            else markDirty(e.key);  // back to the automatic centre: rebuild at the next sync
            rb->appliedAutoCom_ = rb->automaticCenterOfMass;
            rb->appliedCom_ = rb->centerOfMass;
        }
        const Transform& t = rb->transform();
        const glm::vec3 p = t.position();
        const glm::quat q = t.rotation();
        // A dynamic body's pose is sent only if its Transform differs from what was last written,
        // meaning something other than the simulation moved it. A kinematic body follows its
        // Transform at each step.
        if (rb->isKinematic || p != rb->writtenPosition_ || q != rb->writtenRotation_) {
            sim_->setPose(e.body, p, q);
            rb->writtenPosition_ = p;
            rb->writtenRotation_ = q;
        }
        for (WheelCollider* w : e.wheels) writeWheel(*w, e);
    }
}

void PhysicsWorld::pullAfterStep()
{
    for (Entry* e : moving_) {
        RigidBody* rb = e->key.rb;
        if (rb->isKinematic) continue;
        Transform& t = rb->transform();
        t.setPosition(sim_->position(e->body));
        t.setRotation(sim_->rotation(e->body));
        // Read back from the Transform, not taken from the simulation: conversion through a parent
        // can round the values, and the exact comparison in pushBeforeStep() would take the
        // difference for a move.
        rb->writtenPosition_ = t.position();
        rb->writtenRotation_ = t.rotation();
    }
}

void PhysicsWorld::deliverContacts()
{
    // A copy, so handlers that change the simulation can't disturb the loop.
    const std::vector<ContactEvent> events = sim_->contacts();
    if (events.empty() || !Engine::exists()) return;
    for (const ContactEvent& ev : events) {
        if (ev.kind == ContactEvent::Kind::End && !ev.trigger) continue;
        // Looked up per event: an earlier handler may have switched colliders off.
        Collider* a = colliderOf(ev.a);
        Collider* b = colliderOf(ev.b);
        if (!a || !b) continue;
        if (ev.trigger) {
            if (ev.kind == ContactEvent::Kind::Begin) {
                ContactDelivery::triggerEnter(targetOf(*a), *b);
                // Both sides are looked up again, since the first handler may have removed either
                // one.
                if ((b = colliderOf(ev.b)) && (a = colliderOf(ev.a))) ContactDelivery::triggerEnter(targetOf(*b), *a);
            } else {
                ContactDelivery::triggerExit(targetOf(*a), *b);
                if ((b = colliderOf(ev.b)) && (a = colliderOf(ev.a))) ContactDelivery::triggerExit(targetOf(*b), *a);
            }
            continue;
        }
        Collision ca;
        ca.other = Ref<SceneObject>(&b->object());
        ca.otherCollider = Ref<Collider>(b);
        ca.collider = Ref<Collider>(a);
        ca.point = ev.point;
        ca.normal = ev.normal;
        ca.relativeVelocity = ev.relativeVelocity;
        ContactDelivery::collisionEnter(targetOf(*a), ca);
        if (!(a = colliderOf(ev.a)) || !(b = colliderOf(ev.b))) continue;
        Collision cb;
        cb.other = Ref<SceneObject>(&a->object());
        cb.otherCollider = Ref<Collider>(a);
        cb.collider = Ref<Collider>(b);
        cb.point = ev.point;
        // The event's normal points from b to a and its velocity is a minus b, so b's view negates
        // both: (0, 1, 0) for a is (0, -1, 0) for b.
        cb.normal = -ev.normal;
        cb.relativeVelocity = -ev.relativeVelocity;
        ContactDelivery::collisionEnter(targetOf(*b), cb);
    }
}

// Handlers run last, when the poses are already written back; components they change are picked up
// by the next sync().
void PhysicsWorld::fixedStep(float dt)
{
    sync();
    pushBeforeStep();
    sim_->step(dt);
    pullAfterStep();
    deliverContacts();
}

// ---- queries ----

std::optional<RaycastHit> PhysicsWorld::raycast(const RaycastParams& ray)
{
    std::optional<RaycastHit> out;
    raycastBatch(std::span<const RaycastParams>(&ray, 1), std::span<std::optional<RaycastHit>>(&out, 1));
    return out;
}

void PhysicsWorld::raycastBatch(std::span<const RaycastParams> rays, std::span<std::optional<RaycastHit>> out)
{
    // Makes colliders enabled, and static ones moved, since the last step visible to the rays.
    sync();
    // If the spans differ in length, the extra rays are not cast and the extra results are left as
    // they were.
    const std::size_t n = std::min(rays.size(), out.size());
    queryScratch_.resize(n);
    resultScratch_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        RayQuery& q = queryScratch_[i];
        q.origin = rays[i].origin;
        q.direction = rays[i].direction;
        q.maxDistance = std::isfinite(rays[i].maxDistance) ? rays[i].maxDistance : 1e7f;
        q.layerMask = rays[i].layerMask;
        q.hitTriggers = rays[i].hitTriggers;
    }
    if (n == 1) resultScratch_[0] = sim_->raycast(queryScratch_[0]);
    else sim_->raycastBatch(std::span<const RayQuery>(queryScratch_.data(), n), resultScratch_);
    for (std::size_t i = 0; i < n; ++i) {
        // Cleared first, so a miss never leaves an earlier answer in the caller's buffer.
        out[i].reset();
        const auto& r = resultScratch_[i];
        if (!r) continue;
        Collider* c = colliderOf(r->shape);
        if (!c) continue;
        RaycastHit h;
        h.point = r->point;
        h.normal = r->normal;
        h.distance = r->distance;
        h.collider = c;
        h.transform = &c->transform();
        h.rigidBody = c->attachedRigidBody();
        out[i] = h;
    }
}

} // namespace eng
