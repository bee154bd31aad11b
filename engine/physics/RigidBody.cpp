/*
 * Passes a body component's velocity, force and centre-of-mass calls on to the simulation that the
 * physics module owns. They get there only while the module is found and body_ names a built body.
 * Before that, velocities are written to and read from the pending fields, forces are dropped, and
 * the world centre of mass falls back to the object's position.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/Simulation.h"

namespace eng {

namespace {
PhysicsWorld* world()
{
    // Null without an engine, so a component that outlives it can still be read and destroyed.
    return Engine::exists() ? Engine::current().findModule<PhysicsWorld>() : nullptr;
}
} // namespace

RigidBody::~RigidBody()
{
    if (registered_)
        if (PhysicsWorld* w = world()) w->forget(*this);
}

void RigidBody::onEnable() { Engine::current().module<PhysicsWorld>().changed(*this); }

void RigidBody::onDisable()
{
    if (PhysicsWorld* w = world()) w->changed(*this);
}

glm::vec3 RigidBody::velocity() const
{
    PhysicsWorld* w = world();
    return w && body_ ? w->simulation().velocity(body_) : pendingVelocity_;
}

void RigidBody::setVelocity(const glm::vec3& v)
{
    PhysicsWorld* w = world();
    if (w && body_) w->simulation().setVelocity(body_, v);
    else pendingVelocity_ = v;
}

glm::vec3 RigidBody::angularVelocity() const
{
    PhysicsWorld* w = world();
    return w && body_ ? w->simulation().angularVelocity(body_) : pendingAngular_;
}

void RigidBody::setAngularVelocity(const glm::vec3& av)
{
    PhysicsWorld* w = world();
    if (w && body_) w->simulation().setAngularVelocity(body_, av);
    else pendingAngular_ = av;
}

glm::vec3 RigidBody::pointVelocity(const glm::vec3& p) const
{
    PhysicsWorld* w = world();
    // Without a body the point plays no part: the pending linear velocity comes back, with nothing
    // added for pendingAngular_.
    return w && body_ ? w->simulation().pointVelocity(body_, p) : pendingVelocity_;
}

void RigidBody::addForce(const glm::vec3& f)
{
    // A force given before the body exists is lost, unlike a velocity, which waits in its pending
    // field.
    if (PhysicsWorld* w = world(); w && body_) w->simulation().addForce(body_, f);
}

void RigidBody::addForceAtPosition(const glm::vec3& f, const glm::vec3& p)
{
    if (PhysicsWorld* w = world(); w && body_) w->simulation().addForceAtPoint(body_, f, p);
}

void RigidBody::addTorque(const glm::vec3& t)
{
    if (PhysicsWorld* w = world(); w && body_) w->simulation().addTorque(body_, t);
}

void RigidBody::setCenterOfMass(const glm::vec3& local)
{
    // Writes the fields alone; the simulation is not called here, so a built body keeps its old
    // centre until the world applies them.
    centerOfMass = local;
    automaticCenterOfMass = false;
}

glm::vec3 RigidBody::worldCenterOfMass() const
{
    PhysicsWorld* w = world();
    return w && body_ ? w->simulation().worldCenterOfMass(body_) : transform().position();
}

} // namespace eng
