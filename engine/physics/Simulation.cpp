/*
 * Runs the rigid bodies, triggers and wheels on a Bullet world and offers them through ids. Public
 * calls look an id up in Impl's records; one that is not found makes a setter do nothing and a
 * getter return a neutral value. Settings are kept in each record's desc next to the live Bullet
 * body, and changes that Bullet cannot take in place go through rebuild. Forces and poses set
 * between steps take effect in the next step, which also refills the events that contacts()
 * returns.
 */
#include "engine/physics/internal/Simulation.h"

#include "engine/physics/internal/SimulationImpl.h"

namespace eng {

Simulation::Impl::Impl()
{
    // The world holds plain pointers to these four objects, so they are made first and must
    // outlive it.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      config.get());
    world->setGravity(btVector3(0, -9.81f, 0));
    // Static bounding boxes are refreshed only when setPose moves them.
    world->setForceUpdateAllAabbs(false);
    world->getPairCache()->setOverlapFilterCallback(&filter);
    // Push every overlap apart by position only (split impulse): at 0.02 s
    // steps a hit sinks in centimetres, and correcting that through the
    // velocity would bounce the body back out.
    btContactSolverInfo& info = world->getSolverInfo();
    info.m_splitImpulse = true;
    info.m_splitImpulsePenetrationThreshold = 0.0f;
}

Simulation::Impl::~Impl()
{
    // Bodies go while the world still exists, because members are destroyed only after this
    // destructor's body has run. Dead slots are skipped.
    for (std::uint32_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].alive) destroyBody(i);
}

void Simulation::Impl::step(float dt)
{
    // Indexed by body slot, so it is as long as bodies, though just the moving ones are filled in.
    // The values must be taken before the Bullet step, which replaces them with the velocities
    // after impact.
    preStep.resize(bodies.size());
    for (std::uint32_t i : movingBodies) {
        const BodyRec& b = bodies[i];
        if (b.rb)
            preStep[i] = {b.rb->getLinearVelocity(), b.rb->getAngularVelocity(), b.rb->getCenterOfMassPosition()};
    }
    // Wheels come ahead of the Bullet step, so that what they do to their bodies counts in this
    // step and not the next.
    for (std::uint32_t bi : wheeledBodies) updateWheels(bi, dt);
    // With zero substeps Bullet advances once by exactly dt and carries no remainder over: 0.02
    // moves the world 0.02 s.
    world->stepSimulation(dt, 0, dt);
    for (std::uint32_t i : movingBodies)
        if (!bodies[i].triggers.empty()) syncTriggers(bodies[i]);
    collectContacts();
    refreshPoses();
    ++steps;
}

// ---- public API ----

Simulation::Simulation() : impl_(std::make_unique<Impl>()) {}
Simulation::~Simulation() = default;

void Simulation::setGravity(const glm::vec3& g)
{
    if (!finite(g)) return;
    impl_->world->setGravity(bt(g));
    // Bullet's own setGravity passes the value on to active bodies only, so sleeping ones are
    // given it here. They are not woken by it.
    for (auto& b : impl_->bodies)
        if (b.alive && impl_->dynamic(b)) b.rb->setGravity(bt(g));
}

glm::vec3 Simulation::gravity() const { return gl(impl_->world->getGravity()); }

BodyId Simulation::addBody(const BodyDesc& body, std::span<const ShapeDesc> shapes, std::string* error)
{
    std::string err;
    BodyId id = impl_->add(body, shapes, err);
    // Written on success as well, so an old message in the caller's string does not survive.
    if (error) *error = err;
    return id;
}

void Simulation::removeBody(BodyId id)
{
    const std::uint32_t i = impl_->body(id);
    if (i != UINT32_MAX) impl_->destroyBody(i);
}

bool Simulation::valid(BodyId id) const { return impl_->find(id) != nullptr; }

std::vector<ShapeId> Simulation::shapes(BodyId id) const
{
    std::vector<ShapeId> out;
    auto* rec = impl_->find(id);
    if (!rec) return out;
    for (std::uint32_t s : rec->shapes) out.push_back(impl_->shapeId(s));
    return out;
}

BodyId Simulation::bodyOf(ShapeId s) const
{
    auto* rec = impl_->find(s);
    return rec ? impl_->bodyId(rec->body) : BodyId{};
}

std::uint64_t Simulation::userOf(ShapeId s) const
{
    auto* rec = impl_->find(s);
    // An unknown shape also gives 0, so a tag of 0 cannot be told from a missing shape.
    return rec ? rec->desc.user : 0;
}

std::uint64_t Simulation::userOf(BodyId b) const
{
    auto* rec = impl_->find(b);
    return rec ? rec->desc.user : 0;
}

bool Simulation::isTrigger(ShapeId s) const
{
    auto* rec = impl_->find(s);
    return rec && rec->desc.isTrigger;
}

void Simulation::setPose(BodyId id, const glm::vec3& position, const glm::quat& rotation)
{
    auto* rec = impl_->find(id);
    if (!rec || !finite(position)) return;
    auto& b = *rec;
    // b refers into the records and is used after this call, so loosen must leave the record where
    // it is.
    if (b.chunked) impl_->loosen(impl_->indexOf(b));
    b.desc.position = position;
    b.desc.rotation = glm::normalize(rotation);
    if (b.rb) {
        // Bullet places a body by its centre of mass, and offset leads there from the object's
        // pose. An unrotated object at (0, 1, 0) with offset (0, -0.5, 0) puts the Bullet body at
        // (0, 0.5, 0).
        const btTransform t = xf(b.desc.position, b.desc.rotation) * b.offset;
        b.rb->setWorldTransform(t);
        // Bullet derives a kinematic body's velocity from the gap between these two transforms, so
        // its old one is kept: moved 0.1 m before a 0.02 s step, it pushes others at 5 m/s. For
        // other bodies both are set, which makes the move a teleport.
        if (!b.desc.kinematic) b.rb->setInterpolationWorldTransform(t);
        // The world-space inertia depends on the rotation just set.
        b.rb->updateInertiaTensor();
        impl_->world->updateSingleAabb(b.rb.get());
        if (impl_->dynamic(b)) b.rb->activate(true);
    }
    // Outside the branch, so that triggers follow the pose even when the record has no Bullet
    // body.
    impl_->syncTriggers(b);
}

glm::vec3 Simulation::position(BodyId id) const
{
    auto* rec = impl_->find(id);
    if (!rec) return glm::vec3(0.0f);
    return gl(impl_->poseOf(*rec).getOrigin());
}

glm::quat Simulation::rotation(BodyId id) const
{
    auto* rec = impl_->find(id);
    if (!rec) return glm::quat(1, 0, 0, 0);
    return glm::normalize(gl(impl_->poseOf(*rec).getRotation()));
}

glm::vec3 Simulation::worldCenterOfMass(BodyId id) const
{
    auto* rec = impl_->find(id);
    if (!rec) return glm::vec3(0.0f);
    const auto& b = *rec;
    return b.rb ? gl(b.rb->getCenterOfMassPosition()) : b.desc.position;
}

void Simulation::setVelocity(BodyId id, const glm::vec3& v)
{
    auto* rec = impl_->find(id);
    if (!rec || !finite(v)) return;
    auto& b = *rec;
    // dynamic() must also imply that rb exists, since it is used unchecked after this test here
    // and in the force setters.
    if (!impl_->dynamic(b)) return;
    b.rb->setLinearVelocity(bt(v));
    // Setting a velocity does not wake a sleeping body in Bullet; without this it would stay where
    // it is.
    b.rb->activate(true);
}

glm::vec3 Simulation::velocity(BodyId id) const
{
    auto* rec = impl_->find(id);
    if (!rec || !rec->rb) return glm::vec3(0.0f);
    return gl(rec->rb->getLinearVelocity());
}

void Simulation::setAngularVelocity(BodyId id, const glm::vec3& w)
{
    auto* rec = impl_->find(id);
    if (!rec || !finite(w)) return;
    auto& b = *rec;
    if (!impl_->dynamic(b)) return;
    b.rb->setAngularVelocity(bt(w));
    b.rb->activate(true);
}

glm::vec3 Simulation::angularVelocity(BodyId id) const
{
    auto* rec = impl_->find(id);
    if (!rec || !rec->rb) return glm::vec3(0.0f);
    return gl(rec->rb->getAngularVelocity());
}

glm::vec3 Simulation::pointVelocity(BodyId id, const glm::vec3& p) const
{
    auto* rec = impl_->find(id);
    if (!rec || !rec->rb) return glm::vec3(0.0f);
    const btRigidBody& rb = *rec->rb;
    // Bullet wants the point relative to the centre of mass, in world axes. Turning at 2 rad/s
    // about +y, a point 1 m along +x gains (0, 0, -2) m/s on top of the linear velocity.
    return gl(rb.getVelocityInLocalPoint(bt(p) - rb.getCenterOfMassPosition()));
}

void Simulation::addForceAtPoint(BodyId id, const glm::vec3& force, const glm::vec3& p)
{
    auto* rec = impl_->find(id);
    if (!rec || !finite(force) || !finite(p)) return;
    auto& b = *rec;
    if (!impl_->dynamic(b)) return;
    // The lever arm runs from the centre of mass: 10 N along +y applied 2 m along +x also gives a
    // torque of 20 Nm about +z.
    b.rb->applyForce(bt(force), bt(p) - b.rb->getCenterOfMassPosition());
    b.rb->activate(true);
}

void Simulation::addForce(BodyId id, const glm::vec3& force)
{
    auto* rec = impl_->find(id);
    if (!rec || !finite(force)) return;
    auto& b = *rec;
    if (!impl_->dynamic(b)) return;
    b.rb->applyCentralForce(bt(force));
    b.rb->activate(true);
}

void Simulation::addTorque(BodyId id, const glm::vec3& torque)
{
    auto* rec = impl_->find(id);
    if (!rec || !finite(torque)) return;
    auto& b = *rec;
    if (!impl_->dynamic(b)) return;
    b.rb->applyTorque(bt(torque));
    b.rb->activate(true);
}

void Simulation::setMass(BodyId id, float kg)
{
    auto* rec = impl_->find(id);
    // Written as a negated comparison so that NaN is refused along with zero and negative masses.
    if (!rec || !(kg > 0.0f) || !std::isfinite(kg)) return;
    auto& b = *rec;
    if (b.desc.isStatic || b.desc.mass == kg) return;
    b.desc.mass = kg;
    if (impl_->dynamic(b)) {
        btVector3 inertia(1, 1, 1);
        // With dummy set, the inertia is not computed from the shape but is 0.1 * kg on each axis,
        // so 10 kg gives 1.
        if (b.dummy) inertia *= 0.1f * kg;
        else b.rb->getCollisionShape()->calculateLocalInertia(kg, inertia);
        b.rb->setMassProps(kg, inertia);
        b.rb->updateInertiaTensor();
    }
}

float Simulation::mass(BodyId id) const
{
    auto* rec = impl_->find(id);
    return rec ? rec->desc.mass : 0.0f;
}

void Simulation::setDrag(BodyId id, float drag, float angularDrag)
{
    auto* rec = impl_->find(id);
    if (!rec || !std::isfinite(drag) || !std::isfinite(angularDrag)) return;
    auto& b = *rec;
    b.desc.drag = std::max(0.0f, drag);
    b.desc.angularDrag = std::max(0.0f, angularDrag);
    // Bullet multiplies speed by (1 - damping)^dt, so this damping yields exp(-drag * dt). Drag 1
    // becomes about 0.632, and a 0.02 s step keeps about 98% of the speed.
    if (b.rb)
        b.rb->setDamping(1.0f - std::exp(-b.desc.drag), 1.0f - std::exp(-b.desc.angularDrag));
}

void Simulation::setCenterOfMass(BodyId id, const glm::vec3& local)
{
    auto* rec = impl_->find(id);
    if (!rec || !finite(local)) return;
    auto& b = *rec;
    // Repeating the current value must stay cheap, because a real change rebuilds the whole body.
    if (b.desc.isStatic || b.com == local) return;
    b.desc.centerOfMass = local;
    b.com = local;
    impl_->rebuild(impl_->indexOf(*rec));
}

glm::vec3 Simulation::centerOfMass(BodyId id) const
{
    auto* rec = impl_->find(id);
    return !rec ? glm::vec3(0.0f) : rec->com;
}

void Simulation::setKinematic(BodyId id, bool on)
{
    auto* rec = impl_->find(id);
    if (!rec) return;
    auto& b = *rec;
    if (b.desc.isStatic || b.desc.kinematic == on) return;
    b.desc.kinematic = on;
    impl_->rebuild(impl_->indexOf(*rec));
}

bool Simulation::kinematic(BodyId id) const
{
    auto* rec = impl_->find(id);
    return rec && rec->desc.kinematic;
}

WheelId Simulation::addWheel(BodyId body, const WheelSettings& settings)
{
    const std::uint32_t bi = impl_->body(body);
    if (bi == UINT32_MAX || impl_->bodies[bi].desc.isStatic) return {};
    const std::uint32_t wi = Impl::allocate(impl_->wheels, impl_->freeWheels);
    auto& w = impl_->wheels[wi];
    w.alive = true;
    w.body = bi;
    w.s = settings;
    // The slot may have belonged to a removed wheel, so its state is cleared; gen is left as it
    // is, because it sets this wheel apart from the earlier one.
    w.st = {};
    w.omega = 0.0f;
    w.spin = 0.0f;
    auto& b = impl_->bodies[bi];
    b.wheels.push_back(wi);
    // Keeps Bullet from putting a body with wheels to sleep.
    if (b.rb) b.rb->setActivationState(DISABLE_DEACTIVATION);
    auto& list = impl_->wheeledBodies;
    // A body is listed once however many wheels it has, and sorting makes the update order follow
    // the slots, not the order in which wheels were added.
    if (std::find(list.begin(), list.end(), bi) == list.end()) {
        list.push_back(bi);
        std::sort(list.begin(), list.end());
    }
    // Gives the wheel a ground state at once, before any step has run.
    impl_->probeGround(w, impl_->poseOf(b));
    return impl_->wheelId(wi);
}

void Simulation::removeWheel(WheelId id)
{
    const std::uint32_t wi = impl_->wheel(id);
    if (wi == UINT32_MAX) return;
    auto& w = impl_->wheels[wi];
    auto& b = impl_->bodies[w.body];
    std::erase(b.wheels, wi);
    if (b.wheels.empty()) std::erase(impl_->wheeledBodies, w.body);
    w.alive = false;
    // Ids handed out for the removed wheel must stop matching once the slot is used again.
    ++w.gen;
    impl_->freeWheels.push_back(wi);
}

bool Simulation::valid(WheelId id) const { return impl_->find(id) != nullptr; }

WheelSettings& Simulation::wheel(WheelId id)
{
    // Takes writes made through an unknown id. It is reset at each such lookup, so one caller's
    // values do not reach the next.
    static WheelSettings sink;
    auto* rec = impl_->find(id);
    if (!rec) {
        sink = {};
        return sink;
    }
    return rec->s;
}

const WheelSettings& Simulation::wheel(WheelId id) const
{
    static const WheelSettings none;
    auto* rec = impl_->find(id);
    return rec ? rec->s : none;
}

const WheelState& Simulation::wheelState(WheelId id) const
{
    static const WheelState none;
    auto* rec = impl_->find(id);
    return rec ? rec->st : none;
}

void Simulation::refreshWheel(WheelId id)
{
    auto* rec = impl_->find(id);
    if (!rec) return;
    auto& w = *rec;
    impl_->probeGround(w, impl_->poseOf(impl_->bodies[w.body]));
    // A wheel in the air carries no load; the force from the last step would otherwise remain in
    // its state.
    if (!w.st.grounded) w.st.force = 0.0f;
}

void Simulation::step(float dt)
{
    // Refuses zero, negative, NaN and infinite steps, and stepCount() does not advance for them.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    impl_->step(dt);
}

const std::vector<ContactEvent>& Simulation::contacts() const { return impl_->events; }
std::uint64_t Simulation::stepCount() const { return impl_->steps; }

std::optional<RayResult> Simulation::raycast(const RayQuery& ray) const { return impl_->raycast(ray); }

void Simulation::raycastBatch(std::span<const RayQuery> rays, std::span<std::optional<RayResult>> out) const
{
    impl_->raycastBatch(rays, out);
}

std::size_t Simulation::bodyCount() const
{
    std::size_t n = 0;
    // Removed bodies leave dead slots behind, so the size of the list is not the count.
    for (const auto& b : impl_->bodies) n += b.alive ? 1 : 0;
    return n;
}

} // namespace eng
