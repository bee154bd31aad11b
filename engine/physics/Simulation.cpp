#include "engine/physics/Simulation.h"

#include "engine/physics/internal/SimulationImpl.h"

namespace eng {

Simulation::Impl::Impl()
{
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
    for (std::uint32_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].alive) destroyBody(i);
}

void Simulation::Impl::step(float dt)
{
    preStep.resize(bodies.size());
    for (std::uint32_t i : movingBodies) {
        const BodyRec& b = bodies[i];
        if (b.rb)
            preStep[i] = {b.rb->getLinearVelocity(), b.rb->getAngularVelocity(), b.rb->getCenterOfMassPosition()};
    }
    for (std::uint32_t bi : wheeledBodies) updateWheels(bi, dt);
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
    for (auto& b : impl_->bodies)
        if (b.alive && impl_->dynamic(b)) b.rb->setGravity(bt(g));
}

glm::vec3 Simulation::gravity() const { return gl(impl_->world->getGravity()); }

BodyId Simulation::addBody(const BodyDesc& body, std::span<const ShapeDesc> shapes, std::string* error)
{
    std::string err;
    BodyId id = impl_->add(body, shapes, err);
    if (error) *error = err;
    return id;
}

void Simulation::removeBody(BodyId id)
{
    const std::uint32_t i = impl_->body(id);
    if (i != UINT32_MAX) impl_->destroyBody(i);
}

bool Simulation::valid(BodyId id) const { return impl_->body(id) != UINT32_MAX; }

std::vector<ShapeId> Simulation::shapes(BodyId id) const
{
    std::vector<ShapeId> out;
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX) return out;
    for (std::uint32_t s : impl_->bodies[i].shapes) out.push_back(impl_->shapeId(s));
    return out;
}

BodyId Simulation::bodyOf(ShapeId s) const
{
    const std::uint32_t i = impl_->shape(s);
    return i == UINT32_MAX ? BodyId{} : impl_->bodyId(impl_->shapes[i].body);
}

std::uint64_t Simulation::userOf(ShapeId s) const
{
    const std::uint32_t i = impl_->shape(s);
    return i == UINT32_MAX ? 0 : impl_->shapes[i].desc.user;
}

std::uint64_t Simulation::userOf(BodyId b) const
{
    const std::uint32_t i = impl_->body(b);
    return i == UINT32_MAX ? 0 : impl_->bodies[i].desc.user;
}

bool Simulation::isTrigger(ShapeId s) const
{
    const std::uint32_t i = impl_->shape(s);
    return i != UINT32_MAX && impl_->shapes[i].desc.isTrigger;
}

void Simulation::setPose(BodyId id, const glm::vec3& position, const glm::quat& rotation)
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX || !finite(position)) return;
    auto& b = impl_->bodies[i];
    b.desc.position = position;
    b.desc.rotation = glm::normalize(rotation);
    if (b.rb) {
        const btTransform t = xf(b.desc.position, b.desc.rotation) * b.offset;
        b.rb->setWorldTransform(t);
        if (!b.desc.kinematic) b.rb->setInterpolationWorldTransform(t);
        b.rb->updateInertiaTensor();
        impl_->world->updateSingleAabb(b.rb.get());
        if (impl_->dynamic(b)) b.rb->activate(true);
    }
    impl_->syncTriggers(b);
}

glm::vec3 Simulation::position(BodyId id) const
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX) return glm::vec3(0.0f);
    return gl(impl_->poseOf(impl_->bodies[i]).getOrigin());
}

glm::quat Simulation::rotation(BodyId id) const
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX) return glm::quat(1, 0, 0, 0);
    return glm::normalize(gl(impl_->poseOf(impl_->bodies[i]).getRotation()));
}

glm::vec3 Simulation::worldCenterOfMass(BodyId id) const
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX) return glm::vec3(0.0f);
    const auto& b = impl_->bodies[i];
    return b.rb ? gl(b.rb->getCenterOfMassPosition()) : b.desc.position;
}

void Simulation::setVelocity(BodyId id, const glm::vec3& v)
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX || !finite(v)) return;
    auto& b = impl_->bodies[i];
    if (!impl_->dynamic(b)) return;
    b.rb->setLinearVelocity(bt(v));
    b.rb->activate(true);
}

glm::vec3 Simulation::velocity(BodyId id) const
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX || !impl_->bodies[i].rb) return glm::vec3(0.0f);
    return gl(impl_->bodies[i].rb->getLinearVelocity());
}

void Simulation::setAngularVelocity(BodyId id, const glm::vec3& w)
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX || !finite(w)) return;
    auto& b = impl_->bodies[i];
    if (!impl_->dynamic(b)) return;
    b.rb->setAngularVelocity(bt(w));
    b.rb->activate(true);
}

glm::vec3 Simulation::angularVelocity(BodyId id) const
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX || !impl_->bodies[i].rb) return glm::vec3(0.0f);
    return gl(impl_->bodies[i].rb->getAngularVelocity());
}

glm::vec3 Simulation::pointVelocity(BodyId id, const glm::vec3& p) const
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX || !impl_->bodies[i].rb) return glm::vec3(0.0f);
    const btRigidBody& rb = *impl_->bodies[i].rb;
    return gl(rb.getVelocityInLocalPoint(bt(p) - rb.getCenterOfMassPosition()));
}

void Simulation::addForceAtPoint(BodyId id, const glm::vec3& force, const glm::vec3& p)
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX || !finite(force) || !finite(p)) return;
    auto& b = impl_->bodies[i];
    if (!impl_->dynamic(b)) return;
    b.rb->applyForce(bt(force), bt(p) - b.rb->getCenterOfMassPosition());
    b.rb->activate(true);
}

void Simulation::addForce(BodyId id, const glm::vec3& force)
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX || !finite(force)) return;
    auto& b = impl_->bodies[i];
    if (!impl_->dynamic(b)) return;
    b.rb->applyCentralForce(bt(force));
    b.rb->activate(true);
}

void Simulation::addTorque(BodyId id, const glm::vec3& torque)
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX || !finite(torque)) return;
    auto& b = impl_->bodies[i];
    if (!impl_->dynamic(b)) return;
    b.rb->applyTorque(bt(torque));
    b.rb->activate(true);
}

void Simulation::setMass(BodyId id, float kg)
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX || !(kg > 0.0f) || !std::isfinite(kg)) return;
    auto& b = impl_->bodies[i];
    if (b.desc.isStatic || b.desc.mass == kg) return;
    b.desc.mass = kg;
    if (impl_->dynamic(b)) {
        btVector3 inertia(1, 1, 1);
        if (b.dummy) inertia *= 0.1f * kg;
        else b.rb->getCollisionShape()->calculateLocalInertia(kg, inertia);
        b.rb->setMassProps(kg, inertia);
        b.rb->updateInertiaTensor();
    }
}

float Simulation::mass(BodyId id) const
{
    const std::uint32_t i = impl_->body(id);
    return i == UINT32_MAX ? 0.0f : impl_->bodies[i].desc.mass;
}

void Simulation::setDrag(BodyId id, float drag, float angularDrag)
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX || !std::isfinite(drag) || !std::isfinite(angularDrag)) return;
    auto& b = impl_->bodies[i];
    b.desc.drag = std::max(0.0f, drag);
    b.desc.angularDrag = std::max(0.0f, angularDrag);
    if (b.rb)
        b.rb->setDamping(1.0f - std::exp(-b.desc.drag), 1.0f - std::exp(-b.desc.angularDrag));
}

void Simulation::setCenterOfMass(BodyId id, const glm::vec3& local)
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX || !finite(local)) return;
    auto& b = impl_->bodies[i];
    if (b.desc.isStatic || b.com == local) return;
    b.desc.centerOfMass = local;
    b.com = local;
    impl_->rebuild(i);
}

glm::vec3 Simulation::centerOfMass(BodyId id) const
{
    const std::uint32_t i = impl_->body(id);
    return i == UINT32_MAX ? glm::vec3(0.0f) : impl_->bodies[i].com;
}

void Simulation::setKinematic(BodyId id, bool on)
{
    const std::uint32_t i = impl_->body(id);
    if (i == UINT32_MAX) return;
    auto& b = impl_->bodies[i];
    if (b.desc.isStatic || b.desc.kinematic == on) return;
    b.desc.kinematic = on;
    impl_->rebuild(i);
}

bool Simulation::kinematic(BodyId id) const
{
    const std::uint32_t i = impl_->body(id);
    return i != UINT32_MAX && impl_->bodies[i].desc.kinematic;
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
    w.st = {};
    w.omega = 0.0f;
    w.spin = 0.0f;
    auto& b = impl_->bodies[bi];
    b.wheels.push_back(wi);
    if (b.rb) b.rb->setActivationState(DISABLE_DEACTIVATION);
    auto& list = impl_->wheeledBodies;
    if (std::find(list.begin(), list.end(), bi) == list.end()) {
        list.push_back(bi);
        std::sort(list.begin(), list.end());
    }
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
    ++w.gen;
    impl_->freeWheels.push_back(wi);
}

bool Simulation::valid(WheelId id) const { return impl_->wheel(id) != UINT32_MAX; }

WheelSettings& Simulation::wheel(WheelId id)
{
    static WheelSettings sink;
    const std::uint32_t wi = impl_->wheel(id);
    if (wi == UINT32_MAX) {
        sink = {};
        return sink;
    }
    return impl_->wheels[wi].s;
}

const WheelSettings& Simulation::wheel(WheelId id) const
{
    static const WheelSettings none;
    const std::uint32_t wi = impl_->wheel(id);
    return wi == UINT32_MAX ? none : impl_->wheels[wi].s;
}

const WheelState& Simulation::wheelState(WheelId id) const
{
    static const WheelState none;
    const std::uint32_t wi = impl_->wheel(id);
    return wi == UINT32_MAX ? none : impl_->wheels[wi].st;
}

void Simulation::refreshWheel(WheelId id)
{
    const std::uint32_t wi = impl_->wheel(id);
    if (wi == UINT32_MAX) return;
    auto& w = impl_->wheels[wi];
    impl_->probeGround(w, impl_->poseOf(impl_->bodies[w.body]));
    if (!w.st.grounded) w.st.force = 0.0f;
}

void Simulation::step(float dt)
{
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
    for (const auto& b : impl_->bodies) n += b.alive ? 1 : 0;
    return n;
}

} // namespace eng
