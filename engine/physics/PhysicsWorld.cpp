#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Collision.h"
#include "engine/core/internal/Dispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

template <class T>
void eraseValue(std::vector<T>& v, const T& x)
{
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

SceneObject& targetOf(Collider& c)
{
    if (RigidBody* rb = c.attachedRigidBody()) return rb->object();
    return c.object();
}

} // namespace

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld()
{
    // Components that outlive the module must not call back into it.
    for (Collider* c : colliders_) {
        c->registered_ = false;
        c->owner_ = nullptr;
        c->shape_ = {};
    }
    for (RigidBody* rb : bodies_) {
        rb->registered_ = false;
        rb->body_ = {};
    }
    for (WheelCollider* w : wheels_) {
        w->registered_ = false;
        w->wheel_ = {};
        w->owner_ = nullptr;
    }
}

// ---- registration ----

void PhysicsWorld::changed(Collider& c)
{
    if (!c.registered_) {
        c.registered_ = true;
        colliders_.push_back(&c);
    }
    if (c.owner_) markDirty(c.owner_);
    ownersStale_ = true;
    needsSync_ = true;
}

void PhysicsWorld::changed(RigidBody& rb)
{
    if (!rb.registered_) {
        rb.registered_ = true;
        bodies_.push_back(&rb);
    }
    markDirty(&rb);
    ownersStale_ = true;
    needsSync_ = true;
}

void PhysicsWorld::changed(WheelCollider& w)
{
    if (!w.registered_) {
        w.registered_ = true;
        wheels_.push_back(&w);
        ownersStale_ = true;
        needsSync_ = true;
    }
}

void PhysicsWorld::forget(Collider& c)
{
    eraseValue(colliders_, &c);
    eraseValue(dirty_, static_cast<const Component*>(&c));
    if (c.owner_ == &c) {
        removeEntry(&c);
    } else if (c.owner_) {
        auto it = byKey_.find(c.owner_);
        if (it != byKey_.end()) eraseValue(it->second->colliders, &c);
        markDirty(c.owner_);
    }
    if (c.shape_) byShape_.erase(c.shape_.value);
    c.owner_ = nullptr;
    c.shape_ = {};
    c.registered_ = false;
    needsSync_ = true;
}

void PhysicsWorld::forget(RigidBody& rb)
{
    removeEntry(&rb);
    eraseValue(bodies_, &rb);
    eraseValue(dirty_, static_cast<const Component*>(&rb));
    for (Collider* c : colliders_)
        if (c->owner_ == &rb) c->owner_ = nullptr;
    for (WheelCollider* w : wheels_)
        if (w->owner_ == &rb) w->owner_ = nullptr;
    rb.registered_ = false;
    ownersStale_ = true;
    needsSync_ = true;
}

void PhysicsWorld::forget(WheelCollider& w)
{
    if (w.wheel_) sim_.removeWheel(w.wheel_);
    if (w.owner_) {
        auto it = byKey_.find(w.owner_);
        if (it != byKey_.end()) eraseValue(it->second->wheels, &w);
    }
    eraseValue(wheels_, &w);
    w.wheel_ = {};
    w.owner_ = nullptr;
    w.registered_ = false;
}

void PhysicsWorld::markDirty(const Component* key)
{
    if (std::find(dirty_.begin(), dirty_.end(), key) == dirty_.end()) dirty_.push_back(key);
    needsSync_ = true;
}

const Component* PhysicsWorld::ownerFor(const Collider& c) const
{
    for (SceneObject* o = &c.object(); o; o = o->parent())
        for (RigidBody* rb : o->getComponents<RigidBody>())
            if (rb->isActiveAndEnabled()) return rb;
    return &c;
}

RigidBody* PhysicsWorld::bodyFor(const WheelCollider& w) const
{
    for (SceneObject* o = &w.object(); o; o = o->parent())
        for (RigidBody* rb : o->getComponents<RigidBody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Collider* PhysicsWorld::colliderOf(ShapeId s) const
{
    auto it = byShape_.find(s.value);
    return it == byShape_.end() ? nullptr : it->second;
}

BodyId PhysicsWorld::bodyOf(const RigidBody& rb) const { return rb.body_; }

// ---- building ----

void PhysicsWorld::sync()
{
    if (!needsSync_) return;
    needsSync_ = false;
    if (ownersStale_) {
        ownersStale_ = false;
        for (Collider* c : colliders_) {
            const Component* want = c->isActiveAndEnabled() ? ownerFor(*c) : nullptr;
            if (want != c->owner_) {
                if (c->owner_) markDirty(c->owner_);
                if (want) markDirty(want);
            }
        }
        for (WheelCollider* w : wheels_) {
            const Component* want = bodyFor(*w);
            if (want != w->owner_) {
                if (w->owner_) markDirty(w->owner_);
                if (want) markDirty(want);
            }
        }
    }
    std::vector<const Component*> work;
    work.swap(dirty_);
    for (const Component* key : work) removeEntry(key);
    for (const Component* key : work) buildEntry(key);
    needsSync_ = !dirty_.empty();
}

void PhysicsWorld::removeEntry(const Component* key)
{
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return;
    Entry* e = it->second;
    if (auto* rb = dynamic_cast<RigidBody*>(const_cast<Component*>(key))) {
        if (sim_.valid(e->body)) {
            rb->pendingVelocity_ = sim_.velocity(e->body);
            rb->pendingAngular_ = sim_.angularVelocity(e->body);
        }
        rb->body_ = {};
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
    sim_.removeBody(e->body);
    byKey_.erase(it);
    entries_.erase(std::find_if(entries_.begin(), entries_.end(), [&](const auto& p) { return p.get() == e; }));
}

void PhysicsWorld::buildEntry(const Component* key)
{
    if (byKey_.count(key)) return;
    auto* rb = dynamic_cast<RigidBody*>(const_cast<Component*>(key));
    auto* staticCollider = rb ? nullptr : dynamic_cast<Collider*>(const_cast<Component*>(key));
    if (rb && !rb->isActiveAndEnabled()) return;
    if (staticCollider && (!staticCollider->isActiveAndEnabled() || ownerFor(*staticCollider) != staticCollider))
        return;
    if (!rb && !staticCollider) return;

    const Transform& bt = key->transform();
    const glm::vec3 bodyPos = bt.position();
    const glm::quat bodyRot = bt.rotation();
    const glm::quat inv = glm::inverse(bodyRot);

    auto entry = std::make_unique<Entry>();
    entry->key = key;
    entry->lastPosition = bodyPos;
    entry->lastRotation = bodyRot;
    std::vector<ShapeDesc> shapes;
    std::vector<Collider*> members;
    auto addCollider = [&](Collider& c) {
        ShapeDesc d;
        std::string why;
        const Transform& ct = c.transform();
        if (!c.describe(d, ct.lossyScale(), why)) {
            Log::format("{} on {}: {}; it is left out of the physics until fixed", c.className(), c.object().path(),
                        why);
            return;
        }
        d.position = inv * (ct.transformPoint(c.center) - bodyPos);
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
        for (Collider* c : colliders_)
            if (c->isActiveAndEnabled() && ownerFor(*c) == rb) addCollider(*c);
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
    entry->body = sim_.addBody(desc, shapes, &err);
    if (!entry->body) {
        Log::format("{} on {}: {}; it is left out of the physics until fixed", key->className(), key->object().path(),
                    err);
        return;
    }
    const std::vector<ShapeId> ids = sim_.shapes(entry->body);
    for (std::size_t i = 0; i < members.size() && i < ids.size(); ++i) {
        members[i]->owner_ = key;
        members[i]->shape_ = ids[i];
        byShape_[ids[i].value] = members[i];
    }
    entry->colliders = members;
    if (rb) {
        rb->body_ = entry->body;
        sim_.setVelocity(entry->body, rb->pendingVelocity_);
        sim_.setAngularVelocity(entry->body, rb->pendingAngular_);
        rb->appliedMass_ = desc.mass;
        rb->appliedDrag_ = rb->drag;
        rb->appliedAngularDrag_ = rb->angularDrag;
        rb->appliedKinematic_ = rb->isKinematic;
        rb->appliedCom_ = rb->centerOfMass;
        rb->appliedAutoCom_ = rb->automaticCenterOfMass;
        rb->writtenPosition_ = bodyPos;
        rb->writtenRotation_ = bodyRot;
        for (WheelCollider* w : wheels_) {
            if (bodyFor(*w) != rb) continue;
            w->owner_ = rb;
            w->wheel_ = sim_.addWheel(entry->body, WheelSettings{});
            entry->wheels.push_back(w);
            writeWheel(*w, *entry);
            sim_.refreshWheel(w->wheel_);
        }
    }
    byKey_[key] = entry.get();
    entries_.push_back(std::move(entry));
}

void PhysicsWorld::writeWheel(WheelCollider& w, const Entry& e)
{
    if (!w.wheel_) return;
    const Transform& bt = e.key->transform();
    const glm::quat inv = glm::inverse(bt.rotation());
    const Transform& wt = w.transform();
    WheelSettings& s = sim_.wheel(w.wheel_);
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
    for (const auto& ep : entries_) {
        Entry& e = *ep;
        if (auto* rb = dynamic_cast<RigidBody*>(const_cast<Component*>(e.key))) {
            if (rb->mass != rb->appliedMass_ && rb->mass > 0.0f) {
                sim_.setMass(e.body, rb->mass);
                rb->appliedMass_ = rb->mass;
            }
            if (rb->drag != rb->appliedDrag_ || rb->angularDrag != rb->appliedAngularDrag_) {
                sim_.setDrag(e.body, rb->drag, rb->angularDrag);
                rb->appliedDrag_ = rb->drag;
                rb->appliedAngularDrag_ = rb->angularDrag;
            }
            if (rb->isKinematic != rb->appliedKinematic_) {
                sim_.setKinematic(e.body, rb->isKinematic);
                rb->appliedKinematic_ = rb->isKinematic;
            }
            if (rb->automaticCenterOfMass != rb->appliedAutoCom_ ||
                (!rb->automaticCenterOfMass && rb->centerOfMass != rb->appliedCom_)) {
                if (!rb->automaticCenterOfMass) sim_.setCenterOfMass(e.body, rb->centerOfMass);
                else markDirty(rb);  // back to the automatic centre: rebuild at the next sync
                rb->appliedAutoCom_ = rb->automaticCenterOfMass;
                rb->appliedCom_ = rb->centerOfMass;
            }
            const Transform& t = rb->transform();
            const glm::vec3 p = t.position();
            const glm::quat q = t.rotation();
            if (rb->isKinematic || p != rb->writtenPosition_ || q != rb->writtenRotation_) {
                sim_.setPose(e.body, p, q);
                rb->writtenPosition_ = p;
                rb->writtenRotation_ = q;
            }
            for (WheelCollider* w : e.wheels) writeWheel(*w, e);
        } else {
            const Transform& t = e.key->transform();
            const glm::vec3 p = t.position();
            const glm::quat q = t.rotation();
            if (p != e.lastPosition || q != e.lastRotation) {
                sim_.setPose(e.body, p, q);
                e.lastPosition = p;
                e.lastRotation = q;
            }
        }
    }
}

void PhysicsWorld::pullAfterStep()
{
    for (const auto& ep : entries_) {
        auto* rb = dynamic_cast<RigidBody*>(const_cast<Component*>(ep->key));
        if (!rb || rb->isKinematic) continue;
        Transform& t = rb->transform();
        t.setPosition(sim_.position(ep->body));
        t.setRotation(sim_.rotation(ep->body));
        rb->writtenPosition_ = t.position();
        rb->writtenRotation_ = t.rotation();
    }
}

void PhysicsWorld::deliverContacts()
{
    const std::vector<ContactEvent> events = sim_.contacts();
    if (events.empty() || !Engine::exists()) return;
    Dispatcher& d = Engine::current().dispatcher();
    for (const ContactEvent& ev : events) {
        if (ev.kind == ContactEvent::Kind::End && !ev.trigger) continue;
        // Looked up per event: an earlier handler may have switched colliders off.
        Collider* a = colliderOf(ev.a);
        Collider* b = colliderOf(ev.b);
        if (!a || !b) continue;
        if (ev.trigger) {
            if (ev.kind == ContactEvent::Kind::Begin) {
                d.triggerEnter(targetOf(*a), *b);
                if ((b = colliderOf(ev.b)) && (a = colliderOf(ev.a))) d.triggerEnter(targetOf(*b), *a);
            } else {
                d.triggerExit(targetOf(*a), *b);
                if ((b = colliderOf(ev.b)) && (a = colliderOf(ev.a))) d.triggerExit(targetOf(*b), *a);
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
        d.collisionEnter(targetOf(*a), ca);
        if (!(a = colliderOf(ev.a)) || !(b = colliderOf(ev.b))) continue;
        Collision cb;
        cb.other = Ref<SceneObject>(&a->object());
        cb.otherCollider = Ref<Collider>(a);
        cb.collider = Ref<Collider>(b);
        cb.point = ev.point;
        cb.normal = -ev.normal;
        cb.relativeVelocity = -ev.relativeVelocity;
        d.collisionEnter(targetOf(*b), cb);
    }
}

void PhysicsWorld::fixedStep(float dt)
{
    sync();
    pushBeforeStep();
    sim_.step(dt);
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
    sync();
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
    if (n == 1) resultScratch_[0] = sim_.raycast(queryScratch_[0]);
    else sim_.raycastBatch(std::span<const RayQuery>(queryScratch_.data(), n), resultScratch_);
    for (std::size_t i = 0; i < n; ++i) {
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
