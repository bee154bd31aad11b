#include "engine/physics/Simulation.h"

#include "engine/physics/internal/RayShapes.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

constexpr std::uint32_t kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;

// Broadphase groups. Static never meets static or kinematic; triggers never
// meet triggers; a trigger at rest only meets moving bodies.
constexpr int kDynamic = 1;
constexpr int kStatic = 2;
constexpr int kKinematic = 4;
constexpr int kStaticTrigger = 64;
constexpr int kMovingTrigger = 128;
constexpr int kMaskDynamic = kDynamic | kStatic | kKinematic | kStaticTrigger | kMovingTrigger;
constexpr int kMaskStatic = kDynamic | kMovingTrigger;
constexpr int kMaskKinematic = kDynamic | kStaticTrigger | kMovingTrigger;
constexpr int kMaskStaticTrigger = kDynamic | kKinematic;
constexpr int kMaskMovingTrigger = kDynamic | kStatic | kKinematic;

// A pair starts touching below this separation and stays touching while
// Bullet keeps any point of it (up to its breaking threshold).
constexpr float kTouch = 0.005f;
constexpr int kEndGrace = 2;  // steps

// Tyre model constants.
constexpr float kLowSpeed = 0.5f;       // m/s: slips are measured against at least this speed
constexpr float kRigidSpeed = 1.0f;     // m/s: below, sideways grip stiffens to static friction
constexpr float kRollingResistance = 0.015f;  // torque per unit load and radius
constexpr float kMaxSpin = 600.0f;      // rad/s
constexpr int kSolverIterations = 8;
constexpr float kKeptSideGrip = 0.5f;

inline btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat gl(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform xf(const glm::vec3& p, const glm::quat& q) { return btTransform(bt(q), bt(p)); }

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float orDefault(float v, float d) { return std::isfinite(v) ? v : d; }

FrictionCurve sane(const FrictionCurve& c, const FrictionCurve& d)
{
    return {std::max(0.0f, orDefault(c.extremumSlip, d.extremumSlip)), std::max(0.0f, orDefault(c.extremumValue, d.extremumValue)),
            std::max(0.0f, orDefault(c.asymptoteSlip, d.asymptoteSlip)),
            std::max(0.0f, orDefault(c.asymptoteValue, d.asymptoteValue)), std::max(0.0f, orDefault(c.stiffness, d.stiffness))};
}

// Settings as the step uses them: a value that is not a number falls back to
// its default, so one bad write cannot poison the body.
WheelSettings sane(const WheelSettings& in)
{
    const WheelSettings d;
    WheelSettings s = in;
    s.spring = std::max(0.0f, orDefault(in.spring, d.spring));
    s.damper = std::max(0.0f, orDefault(in.damper, d.damper));
    s.targetPosition = std::clamp(orDefault(in.targetPosition, d.targetPosition), 0.0f, 1.0f);
    s.mass = orDefault(in.mass, d.mass);
    s.forceOffset = orDefault(in.forceOffset, d.forceOffset);
    s.motorTorque = orDefault(in.motorTorque, 0.0f);
    s.brakeTorque = std::max(0.0f, orDefault(in.brakeTorque, 0.0f));
    s.forwardFriction = sane(in.forwardFriction, FrictionCurve::forwardDefault());
    s.sidewaysFriction = sane(in.sidewaysFriction, FrictionCurve::sidewaysDefault());
    return s;
}

struct OwnBodyFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override
    {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return a->getUserIndex() != b->getUserIndex();
    }
};

struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override
    {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct RayCollector : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override
    {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

} // namespace

struct Simulation::Impl {
    struct ShapeRec {
        std::uint32_t gen = 1;
        bool alive = false;
        std::uint32_t body = 0;  // index
        int child = -1;          // child index in the body's compound, -1 otherwise
        ShapeDesc desc;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> trigger;  // trigger shapes only
        RayShape ray;
    };
    struct WheelRec {
        std::uint32_t gen = 1;
        bool alive = false;
        std::uint32_t body = 0;
        WheelSettings s;
        WheelState st;
        float omega = 0.0f;  // rad/s
        float spin = 0.0f;   // rad
    };
    struct BodyRec {
        std::uint32_t gen = 1;
        bool alive = false;
        BodyDesc desc;
        glm::vec3 com{0.0f};
        btTransform offset = btTransform::getIdentity();  // body frame -> Bullet frame
        std::unique_ptr<btCollisionShape> root;  // compound or the single static shape
        std::unique_ptr<btRigidBody> rb;          // null for a trigger-only static body
        bool dummy = false;                       // a moving body with no solid shape
        std::vector<std::uint32_t> shapes;        // all, in the given order
        std::vector<std::uint32_t> children;      // compound child -> shape index
        std::vector<std::uint32_t> triggers;
        std::vector<std::uint32_t> wheels;
    };

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    OwnBodyFilter filter;

    std::vector<BodyRec> bodies;
    std::vector<ShapeRec> shapes;
    std::vector<WheelRec> wheels;
    std::vector<std::uint32_t> freeBodies, freeShapes, freeWheels;
    std::vector<std::uint32_t> wheeledBodies;  // bodies with wheels, ascending
    std::vector<std::uint32_t> movingBodies;   // not static, ascending: what a step visits

    struct Pair {
        std::uint32_t a, b;  // shape ids (values), a < b
        bool touching;
        btVector3 point, normal;  // normal from b toward a
        std::uint32_t bodyA, bodyB;
        int missing;  // steps without any point, for the end grace of solid pairs
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    std::vector<Pair> touching;  // sorted
    std::vector<Pair> scratchPairs;
    std::vector<ContactEvent> events;
    struct PreStep {
        btVector3 linear{0, 0, 0}, angular{0, 0, 0}, com{0, 0, 0};
    };
    std::vector<PreStep> preStep;  // per body index
    std::uint64_t steps = 0;
    mutable std::vector<const btCollisionObject*> candidates;
    struct FlatShape {
        std::uint32_t shape, body;
        btTransform xf;
        btVector3 lo, hi;
    };
    mutable std::vector<FlatShape> flat;

    Impl()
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

    ~Impl()
    {
        for (std::uint32_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].alive) destroyBody(i);
    }

    static std::uint32_t pack(std::uint32_t index, std::uint32_t gen) { return (gen << kIndexBits) | (index + 1); }
    template <class V>
    static std::uint32_t unpack(const V& vec, std::uint32_t value)
    {
        if (value == 0) return UINT32_MAX;
        const std::uint32_t index = (value & kIndexMask) - 1;
        if (index >= vec.size()) return UINT32_MAX;
        const auto& r = vec[index];
        if (!r.alive || (r.gen & ((1u << (32 - kIndexBits)) - 1)) != (value >> kIndexBits)) return UINT32_MAX;
        return index;
    }
    std::uint32_t body(BodyId id) const { return unpack(bodies, id.value); }
    std::uint32_t shape(ShapeId id) const { return unpack(shapes, id.value); }
    std::uint32_t wheel(WheelId id) const { return unpack(wheels, id.value); }
    BodyId bodyId(std::uint32_t i) const { return BodyId{pack(i, bodies[i].gen & 0xfff)}; }
    ShapeId shapeId(std::uint32_t i) const { return ShapeId{pack(i, shapes[i].gen & 0xfff)}; }
    WheelId wheelId(std::uint32_t i) const { return WheelId{pack(i, wheels[i].gen & 0xfff)}; }

    template <class V>
    static std::uint32_t allocate(V& vec, std::vector<std::uint32_t>& freeList)
    {
        if (!freeList.empty()) {
            const std::uint32_t i = freeList.back();
            freeList.pop_back();
            return i;
        }
        vec.emplace_back();
        return static_cast<std::uint32_t>(vec.size() - 1);
    }

    // ---- shapes ----

    static std::string checkShape(const ShapeDesc& d)
    {
        auto pos = [](float v) { return std::isfinite(v) && v > 0.0f; };
        if (!finite(d.position)) return "a shape position is not finite";
        switch (d.kind) {
        case ShapeKind::Box:
            if (!pos(d.halfExtents.x) || !pos(d.halfExtents.y) || !pos(d.halfExtents.z))
                return "a box needs half extents above 0 on every axis";
            break;
        case ShapeKind::Sphere:
            if (!pos(d.radius)) return "a sphere needs a radius above 0";
            break;
        case ShapeKind::Capsule:
            if (!pos(d.radius) || !std::isfinite(d.height)) return "a capsule needs a radius above 0";
            break;
        case ShapeKind::Hull:
            if (d.points.size() < 4) return "a hull needs at least 4 points";
            break;
        case ShapeKind::Plane: break;
        }
        if (!(d.friction >= 0.0f) || !(d.bounce >= 0.0f)) return "friction and bounce must be 0 or more";
        if (d.layer > 31) return "a layer must be 0..31";
        return {};
    }

    static std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& d, RayShape& ray, std::string& err)
    {
        ray = {};
        switch (d.kind) {
        case ShapeKind::Box:
            ray.kind = RayShape::Box;
            ray.half = bt(d.halfExtents);
            return std::make_unique<btBoxShape>(bt(d.halfExtents));
        case ShapeKind::Sphere:
            ray.kind = RayShape::Sphere;
            ray.radius = d.radius;
            return std::make_unique<btSphereShape>(d.radius);
        case ShapeKind::Capsule: {
            const float cyl = std::max(0.0f, d.height - 2.0f * d.radius);
            ray.kind = RayShape::Capsule;
            ray.radius = d.radius;
            ray.halfHeight = cyl * 0.5f;
            return std::make_unique<btCapsuleShape>(d.radius, cyl);
        }
        case ShapeKind::Hull: {
            ray.kind = RayShape::Hull;
            if (!buildHullPlanes(d.points, ray.planes)) {
                err = "the hull's points all lie in one plane; give at least 4 points that enclose a volume";
                return nullptr;
            }
            auto hull = std::make_unique<btConvexHullShape>();
            for (const glm::vec3& p : d.points) hull->addPoint(bt(p), false);
            hull->recalcLocalAabb();
            hull->setMargin(0.01f);
            return hull;
        }
        case ShapeKind::Plane: {
            ray.kind = RayShape::Plane;
            const glm::vec3 n = glm::normalize(d.rotation * glm::vec3(0, 1, 0));
            ray.half = bt(n);
            ray.radius = glm::dot(n, d.position);
            // The plane is placed by the object's transform (offset = identity).
            return std::make_unique<btStaticPlaneShape>(bt(n), glm::dot(n, d.position));
        }
        }
        err = "unknown shape kind";
        return nullptr;
    }

    static float volumeOf(const ShapeDesc& d)
    {
        switch (d.kind) {
        case ShapeKind::Box: return 8.0f * d.halfExtents.x * d.halfExtents.y * d.halfExtents.z;
        case ShapeKind::Sphere: return 4.18879f * d.radius * d.radius * d.radius;
        case ShapeKind::Capsule:
            return 4.18879f * d.radius * d.radius * d.radius +
                   3.14159f * d.radius * d.radius * std::max(0.0f, d.height - 2.0f * d.radius);
        case ShapeKind::Hull: {
            glm::vec3 lo(1e30f), hi(-1e30f);
            for (const auto& p : d.points) {
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            const glm::vec3 e = hi - lo;
            return std::max(1e-9f, e.x * e.y * e.z * 0.5f);
        }
        case ShapeKind::Plane: return 0.0f;
        }
        return 0.0f;
    }

    // ---- bodies ----

    BodyId add(const BodyDesc& desc, std::span<const ShapeDesc> descs, std::string& err)
    {
        if (!finite(desc.position)) {
            err = "the body's position is not finite";
            return {};
        }
        const bool moving = !desc.isStatic;
        if (moving && !desc.kinematic && !(desc.mass > 0.0f && std::isfinite(desc.mass))) {
            err = "a dynamic body needs a mass above 0 kg";
            return {};
        }
        int solid = 0, planes = 0;
        for (const ShapeDesc& d : descs) {
            std::string e = checkShape(d);
            if (!e.empty()) {
                err = e;
                return {};
            }
            if (d.kind == ShapeKind::Plane) {
                ++planes;
                if (d.isTrigger) {
                    err = "a plane cannot be a trigger; use a box";
                    return {};
                }
            }
            if (!d.isTrigger) ++solid;
        }
        if (planes > 0 && (moving || solid > 1)) {
            err = "a plane must be the only solid shape of a static body";
            return {};
        }

        const std::uint32_t bi = allocate(bodies, freeBodies);
        BodyRec& b = bodies[bi];
        b.alive = true;
        b.desc = desc;
        b.desc.rotation = glm::normalize(desc.rotation);

        // Shapes.
        for (const ShapeDesc& d : descs) {
            const std::uint32_t si = allocate(shapes, freeShapes);
            ShapeRec& s = shapes[si];
            s.alive = true;
            s.body = bi;
            s.desc = d;
            s.desc.rotation = glm::normalize(d.rotation);
            s.child = -1;
            std::string e;
            s.shape = makeShape(s.desc, s.ray, e);
            if (!s.shape) {
                err = e;
                bodies[bi].shapes.push_back(si);
                destroyBody(bi);
                return {};
            }
            bodies[bi].shapes.push_back(si);
        }
        BodyRec& body = bodies[bi];

        // Centre of mass.
        glm::vec3 com(0.0f);
        float vol = 0.0f;
        for (std::uint32_t si : body.shapes) {
            const ShapeRec& s = shapes[si];
            if (s.desc.isTrigger) continue;
            const float v = volumeOf(s.desc);
            com += s.desc.position * v;
            vol += v;
        }
        if (vol > 0.0f) com /= vol;
        if (desc.centerOfMass) com = *desc.centerOfMass;
        body.com = moving ? com : glm::vec3(0.0f);

        buildRigidBody(bi);
        for (std::uint32_t si : body.shapes)
            if (shapes[si].desc.isTrigger) addTrigger(bi, si);
        if (moving) movingBodies.insert(std::lower_bound(movingBodies.begin(), movingBodies.end(), bi), bi);
        return bodyId(bi);
    }

    void buildRigidBody(std::uint32_t bi)
    {
        BodyRec& b = bodies[bi];
        const bool moving = !b.desc.isStatic;
        std::vector<std::uint32_t> solid;
        for (std::uint32_t si : b.shapes)
            if (!shapes[si].desc.isTrigger) solid.push_back(si);
        b.children.clear();
        b.dummy = false;
        for (std::uint32_t si : b.shapes) shapes[si].child = -1;

        if (solid.empty() && !moving) return;  // only triggers
        if (solid.empty()) {
            // A moving body without solid shapes still carries mass and triggers.
            b.dummy = true;
            b.root = std::make_unique<btSphereShape>(0.05f);
            b.offset = btTransform(btQuaternion::getIdentity(), bt(b.com));
        } else if (!moving && solid.size() == 1) {
            const ShapeRec& s = shapes[solid[0]];
            b.offset = s.desc.kind == ShapeKind::Plane ? btTransform::getIdentity()
                                                        : xf(s.desc.position, s.desc.rotation);
            b.root.reset();
        } else {
            auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(solid.size()));
            for (std::uint32_t si : solid) {
                ShapeRec& s = shapes[si];
                s.child = compound->getNumChildShapes();
                compound->addChildShape(xf(s.desc.position - b.com, s.desc.rotation), s.shape.get());
                b.children.push_back(si);
            }
            b.offset = btTransform(btQuaternion::getIdentity(), bt(b.com));
            b.root = std::move(compound);
        }
        btCollisionShape* shape = b.root ? b.root.get() : shapes[solid[0]].shape.get();

        const float mass = moving && !b.desc.kinematic ? b.desc.mass : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) {
            if (b.dummy) inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);
            else shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = xf(b.desc.position, b.desc.rotation) * b.offset;
        if (!solid.empty()) {
            info.m_friction = shapes[solid[0]].desc.friction;
            info.m_restitution = shapes[solid[0]].desc.bounce;
        }
        info.m_linearDamping = 1.0f - std::exp(-std::max(0.0f, b.desc.drag));
        info.m_angularDamping = 1.0f - std::exp(-std::max(0.0f, b.desc.angularDrag));
        if (moving && b.desc.kinematic) info.m_mass = 0.0f;
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserIndex(static_cast<int>(bi));
        b.rb->setUserIndex2(b.root ? -1 : static_cast<int>(solid[0]));
        b.rb->setUserIndex3(b.dummy ? 1 : 0);
        if (moving && b.desc.kinematic) {
            b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.rb->setActivationState(DISABLE_DEACTIVATION);
        }
        if (b.dummy) b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (!b.wheels.empty()) b.rb->setActivationState(DISABLE_DEACTIVATION);
        int group = kDynamic, mask = kMaskDynamic;
        if (!moving) group = kStatic, mask = kMaskStatic;
        else if (b.desc.kinematic) group = kKinematic, mask = kMaskKinematic;
        if (b.dummy) group = 0, mask = 0;
        world->addRigidBody(b.rb.get(), group, mask);
    }

    void addTrigger(std::uint32_t bi, std::uint32_t si)
    {
        BodyRec& b = bodies[bi];
        ShapeRec& s = shapes[si];
        s.trigger = std::make_unique<btCollisionObject>();
        s.trigger->setCollisionShape(s.shape.get());
        s.trigger->setWorldTransform(triggerTransform(b, s));
        const bool moving = !b.desc.isStatic;
        int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        s.trigger->setCollisionFlags(flags);
        s.trigger->setActivationState(DISABLE_DEACTIVATION);
        s.trigger->setUserIndex(static_cast<int>(bi));
        s.trigger->setUserIndex2(static_cast<int>(si));
        s.trigger->setUserIndex3(0);
        world->addCollisionObject(s.trigger.get(), moving ? kMovingTrigger : kStaticTrigger,
                                  moving ? kMaskMovingTrigger : kMaskStaticTrigger);
        b.triggers.push_back(si);
    }

    btTransform poseOf(const BodyRec& b) const
    {
        if (b.rb) return b.rb->getWorldTransform() * b.offset.inverse();
        return xf(b.desc.position, b.desc.rotation);
    }

    btTransform triggerTransform(const BodyRec& b, const ShapeRec& s) const
    {
        return poseOf(b) * xf(s.desc.position, s.desc.rotation);
    }

    void removeRigidBody(std::uint32_t bi)
    {
        BodyRec& b = bodies[bi];
        if (b.rb) {
            world->removeRigidBody(b.rb.get());
            b.rb.reset();
        }
        b.root.reset();
    }

    void destroyBody(std::uint32_t bi)
    {
        BodyRec& b = bodies[bi];
        for (std::uint32_t wi : b.wheels) {
            wheels[wi].alive = false;
            ++wheels[wi].gen;
            freeWheels.push_back(wi);
        }
        b.wheels.clear();
        wheeledBodies.erase(std::remove(wheeledBodies.begin(), wheeledBodies.end(), bi), wheeledBodies.end());
        if (auto m = std::lower_bound(movingBodies.begin(), movingBodies.end(), bi);
            m != movingBodies.end() && *m == bi)
            movingBodies.erase(m);
        removeRigidBody(bi);
        for (std::uint32_t si : b.shapes) {
            ShapeRec& s = shapes[si];
            if (s.trigger) world->removeCollisionObject(s.trigger.get());
            s.trigger.reset();
            s.shape.reset();
            s.alive = false;
            ++s.gen;
            freeShapes.push_back(si);
        }
        b.shapes.clear();
        b.children.clear();
        b.triggers.clear();
        b.alive = false;
        ++b.gen;
        freeBodies.push_back(bi);
        // Pairs with this body's shapes end silently: the owner is gone.
        std::erase_if(touching, [&](const Pair& p) { return p.bodyA == bi || p.bodyB == bi; });
    }

    // Rebuilds the Bullet body (mass, centre of mass, kinematic flag) keeping pose and motion.
    void rebuild(std::uint32_t bi)
    {
        BodyRec& b = bodies[bi];
        btVector3 v(0, 0, 0), w(0, 0, 0);
        if (b.rb) {
            const btTransform pose = poseOf(b);
            b.desc.position = gl(pose.getOrigin());
            b.desc.rotation = gl(pose.getRotation());
            v = b.rb->getLinearVelocity();
            w = b.rb->getAngularVelocity();
        }
        removeRigidBody(bi);
        buildRigidBody(bi);
        if (b.rb && !b.desc.isStatic && !b.desc.kinematic) {
            b.rb->setLinearVelocity(v);
            b.rb->setAngularVelocity(w);
        }
        syncTriggers(b);
    }

    void syncTriggers(const BodyRec& b)
    {
        for (std::uint32_t si : b.triggers) {
            const ShapeRec& s = shapes[si];
            s.trigger->setWorldTransform(triggerTransform(b, s));
            world->updateSingleAabb(s.trigger.get());
        }
    }

    bool dynamic(const BodyRec& b) const { return b.rb && !b.desc.isStatic && !b.desc.kinematic; }

    // ---- rays ----

    // Tests one broadphase object; updates best when a nearer admitted shape is hit.
    void testObject(const btCollisionObject* obj, const RayQuery& q, const btVector3& from, const btVector3& dir,
                    float maxT, float& bestT, std::uint32_t& bestShape, btVector3& bestNormal) const
    {
        const std::uint32_t bi = static_cast<std::uint32_t>(obj->getUserIndex());
        if (obj->getUserIndex3() != 0) return;  // massless stand-in
        if (q.ignoreBody && body(q.ignoreBody) == bi) return;
        const int si = obj->getUserIndex2();
        auto admit = [&](const ShapeRec& s) {
            if (s.desc.isTrigger && !q.hitTriggers) return false;
            return ((q.layerMask >> s.desc.layer) & 1u) != 0;
        };
        auto consider = [&](std::uint32_t shapeIndex, const btTransform& t) {
            const ShapeRec& s = shapes[shapeIndex];
            if (!admit(s)) return;
            float hitT;
            btVector3 n;
            const float limit = std::min(maxT, bestT);
            if (!rayShape(s.ray, t, from, dir, limit, hitT, n)) return;
            if (hitT < bestT || (hitT == bestT && shapeIndex < bestShape)) {
                bestT = hitT;
                bestShape = shapeIndex;
                bestNormal = n;
            }
        };
        if (si >= 0) {
            consider(static_cast<std::uint32_t>(si), obj->getWorldTransform());
            return;
        }
        const BodyRec& b = bodies[bi];
        const auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
        const btTransform& ot = obj->getWorldTransform();
        for (std::size_t c = 0; c < b.children.size(); ++c)
            consider(b.children[c], ot * compound->getChildTransform(static_cast<int>(c)));
    }

    std::optional<RayResult> finish(const RayQuery& q, const btVector3& from, const btVector3& dir, float bestT,
                                    std::uint32_t bestShape, const btVector3& n) const
    {
        if (bestShape == UINT32_MAX) return std::nullopt;
        (void)q;
        RayResult r;
        r.distance = bestT;
        r.point = gl(from + dir * bestT);
        r.normal = gl(n);
        r.shape = shapeId(bestShape);
        r.body = bodyId(shapes[bestShape].body);
        return r;
    }

    static bool prepare(const RayQuery& q, btVector3& from, btVector3& dir, float& maxT)
    {
        if (!finite(q.origin) || !finite(q.direction) || !(q.maxDistance > 0.0f)) return false;
        const float len = glm::length(q.direction);
        if (!(len > 1e-12f)) return false;
        from = bt(q.origin);
        dir = bt(q.direction / len);
        maxT = std::min(q.maxDistance, 1e7f);
        return true;
    }

    std::optional<RayResult> raycast(const RayQuery& q) const
    {
        btVector3 from, dir;
        float maxT;
        if (!prepare(q, from, dir, maxT)) return std::nullopt;
        const btVector3 to = from + dir * maxT;
        RayCollector cb;
        candidates.clear();
        cb.out = &candidates;
        for (int i = 0; i < 3; ++i) {
            cb.m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0f;
        }
        cb.m_lambda_max = maxT;
        broadphase->rayTest(from, to, cb);
        float bestT = std::numeric_limits<float>::infinity();
        std::uint32_t bestShape = UINT32_MAX;
        btVector3 n(0, 0, 0);
        for (const btCollisionObject* obj : candidates) testObject(obj, q, from, dir, maxT, bestT, bestShape, n);
        return finish(q, from, dir, bestT, bestShape, n);
    }

    void raycastBatch(std::span<const RayQuery> rays, std::span<std::optional<RayResult>> out) const
    {
        const std::size_t n = std::min(rays.size(), out.size());
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        bool any = false;
        for (std::size_t i = 0; i < n; ++i) {
            btVector3 from, dir;
            float maxT;
            if (!prepare(rays[i], from, dir, maxT)) continue;
            const btVector3 to = from + dir * maxT;
            lo.setMin(from);
            lo.setMin(to);
            hi.setMax(from);
            hi.setMax(to);
            any = true;
        }
        for (std::size_t i = 0; i < n; ++i) out[i].reset();
        if (!any) return;
        candidates.clear();
        AabbCollector cb;
        cb.out = &candidates;
        broadphase->aabbTest(lo, hi, cb);
        // Flatten the candidates to shapes with their world transforms and
        // bounds once for the whole batch; each ray then only tests bounds and
        // exact shapes. Transforms are formed as testObject forms them, so the
        // answers are those of raycast().
        flat.clear();
        for (const btCollisionObject* obj : candidates) {
            if (obj->getUserIndex3() != 0) continue;
            const std::uint32_t bi = static_cast<std::uint32_t>(obj->getUserIndex());
            const int si = obj->getUserIndex2();
            if (si >= 0) {
                const btBroadphaseProxy* p = obj->getBroadphaseHandle();
                flat.push_back({static_cast<std::uint32_t>(si), bi, obj->getWorldTransform(), p->m_aabbMin, p->m_aabbMax});
                continue;
            }
            const BodyRec& b = bodies[bi];
            const auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
            const btTransform& ot = obj->getWorldTransform();
            for (std::size_t c = 0; c < b.children.size(); ++c) {
                FlatShape f{b.children[c], bi, ot * compound->getChildTransform(static_cast<int>(c)), {}, {}};
                compound->getChildShape(static_cast<int>(c))->getAabb(f.xf, f.lo, f.hi);
                flat.push_back(f);
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            const RayQuery& q = rays[i];
            btVector3 from, dir;
            float maxT;
            if (!prepare(q, from, dir, maxT)) continue;
            const btVector3 to = from + dir * maxT;
            btVector3 rlo = from, rhi = from;
            rlo.setMin(to);
            rhi.setMax(to);
            const std::uint32_t ignored = q.ignoreBody ? body(q.ignoreBody) : UINT32_MAX;
            float bestT = std::numeric_limits<float>::infinity();
            std::uint32_t bestShape = UINT32_MAX;
            btVector3 nrm(0, 0, 0);
            for (const FlatShape& f : flat) {
                if (f.lo.x() > rhi.x() || f.hi.x() < rlo.x() || f.lo.y() > rhi.y() || f.hi.y() < rlo.y() ||
                    f.lo.z() > rhi.z() || f.hi.z() < rlo.z())
                    continue;
                if (f.body == ignored) continue;
                const ShapeRec& sr = shapes[f.shape];
                if (sr.desc.isTrigger && !q.hitTriggers) continue;
                if (((q.layerMask >> sr.desc.layer) & 1u) == 0) continue;
                float hitT;
                btVector3 hn;
                if (!rayShape(sr.ray, f.xf, from, dir, std::min(maxT, bestT), hitT, hn)) continue;
                if (hitT < bestT || (hitT == bestT && f.shape < bestShape)) {
                    bestT = hitT;
                    bestShape = f.shape;
                    nrm = hn;
                }
            }
            out[i] = finish(q, from, dir, bestT, bestShape, nrm);
        }
    }

    // ---- wheels ----

    struct WheelContact {
        std::uint32_t wheel;
        btVector3 point;   // where the tyre forces act
        btVector3 rel;     // point - centre of mass
        btVector3 f, s, up;
        btVector3 groundVel;
        btRigidBody* ground = nullptr;  // dynamic ground body
        float load = 0;
        float denomF = 0, denomS = 0, denomUp = 0;
        float limitF = 0, limitS = 0;
        float gamma = 0;
        float inertia = 1, radius = 0.5f;
        float brake = 0;   // impulse capacity on the spin
        float lamF = 0, lamS = 0, beta = 0, bump = 0;
        bool bottomed = false;
    };
    std::vector<WheelContact> contactsScratch;

    void updateWheels(std::uint32_t bi, float dt)
    {
        BodyRec& b = bodies[bi];
        if (!dynamic(b)) {
            for (std::uint32_t wi : b.wheels) wheels[wi].st.grounded = false;
            return;
        }
        btRigidBody& rb = *b.rb;
        const btTransform pose = poseOf(b);
        const btVector3 comPos = rb.getCenterOfMassPosition();
        const float g = rb.getGravity().length();
        const float sprung = b.desc.mass / static_cast<float>(b.wheels.size());
        contactsScratch.clear();

        for (std::uint32_t wi : b.wheels) {
            WheelRec& w = wheels[wi];
            const WheelSettings s = sane(w.s);
            WheelState& st = w.st;
            const float radius = std::max(1e-3f, std::isfinite(s.radius) ? s.radius : 0.5f);
            const float travel = std::max(0.0f, std::isfinite(s.suspensionDistance) ? s.suspensionDistance : 0.0f);
            const float inertia = std::max(1e-3f, 0.5f * std::max(0.1f, s.mass) * radius * radius);
            probeGround(w, pose);
            if (s.enabled) w.omega += std::clamp(s.motorTorque, -1e7f, 1e7f) / inertia * dt;
            if (!st.grounded) {
                // Free spin: brake and bearing friction only.
                const float brake = (std::max(0.0f, s.brakeTorque) + 0.5f) * dt / inertia;
                w.omega = std::fabs(w.omega) <= brake ? 0.0f : w.omega - std::copysign(brake, w.omega);
                w.omega = std::clamp(w.omega, -kMaxSpin, kMaxSpin);
                st.force = 0.0f;
                st.forwardSlip = st.sidewaysSlip = 0.0f;
                continue;
            }
            const btVector3 up = (pose.getBasis() * bt(s.mountRotation * glm::vec3(0, 1, 0))).normalized();
            const btVector3 hit = bt(st.point);
            const btVector3 n = bt(st.normal);
            // Ground motion under the tyre.
            btVector3 groundVel(0, 0, 0);
            btRigidBody* groundBody = nullptr;
            {
                const std::uint32_t gs = shape(st.shape);
                if (gs != UINT32_MAX) {
                    const BodyRec& gb = bodies[shapes[gs].body];
                    if (gb.rb && !gb.desc.isStatic) {
                        groundVel = gb.rb->getVelocityInLocalPoint(hit - gb.rb->getCenterOfMassPosition());
                        if (dynamic(gb)) groundBody = gb.rb.get();
                    }
                }
            }
            const btVector3 relVel = rb.getVelocityInLocalPoint(hit - comPos) - groundVel;
            const float compression = st.compression;
            const float compressionRate = -relVel.dot(up);
            float force = sprung * g + std::max(0.0f, s.spring) * (compression - std::clamp(s.targetPosition, 0.0f, 1.0f) * travel) +
                          std::max(0.0f, s.damper) * compressionRate;
            force = std::clamp(force, 0.0f, 1e8f);
            st.force = force;
            const btVector3 at = bt(st.centre) - up * std::clamp(s.forceOffset, 0.0f, radius);
            rb.applyForce(up * force, at - comPos);
            if (groundBody) groundBody->applyForce(-up * force, hit - groundBody->getCenterOfMassPosition());

            WheelContact c;
            c.wheel = wi;
            c.point = at;
            c.rel = at - comPos;
            c.up = up;
            c.groundVel = groundVel;
            c.ground = groundBody;
            c.load = force;
            c.radius = radius;
            c.inertia = inertia;
            c.bottomed = compression >= travel && compressionRate > 0.0f;
            btVector3 f = bt(st.forwardDir);
            c.f = f;
            c.s = bt(st.sidewaysDir);
            (void)n;
            contactsScratch.push_back(c);
        }
        if (contactsScratch.empty()) {
            advanceSpin(b, dt);
            return;
        }

        // Solve friction on the velocities at the end of the step: forces and
        // gravity of this step are added now and taken off again afterwards, so
        // that friction holds against them (no creep on a slope or under a push).
        const btVector3 v0 = rb.getLinearVelocity(), w0 = rb.getAngularVelocity();
        const btVector3 dv = (rb.getTotalForce() * rb.getInvMass() + rb.getGravity()) * dt;
        const btVector3 dw = rb.getInvInertiaTensorWorld() * rb.getTotalTorque() * dt;
        rb.setLinearVelocity(v0 + dv);
        rb.setAngularVelocity(w0 + dw);

        for (WheelContact& c : contactsScratch) {
            WheelRec& w = wheels[c.wheel];
            const WheelSettings s = sane(w.s);
            c.denomF = rb.computeImpulseDenominator(c.point, c.f);
            c.denomS = rb.computeImpulseDenominator(c.point, c.s);
            c.denomUp = rb.computeImpulseDenominator(c.point, c.up);
            c.limitF = c.load * dt * s.forwardFriction.limit(w.st.forwardSlip);
            c.limitS = c.load * dt * s.sidewaysFriction.limit(w.st.sidewaysSlip);
            c.brake = (std::max(0.0f, s.brakeTorque) + kRollingResistance * c.load * c.radius) * dt;
            const btVector3 rel = rb.getVelocityInLocalPoint(c.rel) - c.groundVel;
            const float vF = std::fabs(rel.dot(c.f));
            const float cornering = c.load * s.sidewaysFriction.slope();  // N per unit slip
            const float damping = cornering / std::max(vF, kLowSpeed);   // N s/m
            const float soft = std::clamp(vF / kRigidSpeed, 0.0f, 1.0f);
            c.gamma = damping > 0.0f ? soft / (damping * dt) : 0.0f;
        }

        for (int it = 0; it < kSolverIterations; ++it) {
            for (WheelContact& c : contactsScratch) {
                WheelRec& w = wheels[c.wheel];
                // Rolling direction: tyre, brake and spin solved together for this wheel.
                const float vF = (rb.getVelocityInLocalPoint(c.rel) - c.groundVel).dot(c.f);
                const float r = c.radius, I = c.inertia;
                float newLam = std::clamp(c.lamF - vF / c.denomF, -c.limitF, c.limitF);
                float dLam = newLam - c.lamF;
                float newBeta = c.beta + I * w.omega - dLam * r;  // holds the wheel still
                float omega = 0.0f;
                if (std::fabs(newBeta) > c.brake) {
                    newBeta = std::copysign(c.brake, newBeta);
                    const float dBeta = newBeta - c.beta;
                    const float free = (w.omega - dBeta / I) * r - vF;
                    newLam = std::clamp(c.lamF + free / (r * r / I + c.denomF), -c.limitF, c.limitF);
                    dLam = newLam - c.lamF;
                    omega = w.omega - (dLam * r + dBeta) / I;
                }
                w.omega = omega;
                c.beta = newBeta;
                c.lamF = newLam;
                if (dLam != 0.0f) rb.applyImpulse(c.f * dLam, c.rel);

                // Sideways: soft at speed (slip grows with load), rigid when slow;
                // grip left over by the rolling direction bounds it.
                const float vS = (rb.getVelocityInLocalPoint(c.rel) - c.groundVel).dot(c.s);
                float limitS = c.limitS;
                if (c.limitF > 0.0f) {
                    // Friction ellipse, but a spinning or locked tyre keeps half its
                    // sideways grip so that the car stays steerable.
                    const float used = c.lamF / c.limitF;
                    limitS *= std::max(kKeptSideGrip, std::sqrt(std::max(0.0f, 1.0f - used * used)));
                }
                const float newS = std::clamp(c.lamS - (vS + c.gamma * c.lamS) / (c.denomS + c.gamma), -limitS, limitS);
                const float dS = newS - c.lamS;
                c.lamS = newS;
                if (dS != 0.0f) rb.applyImpulse(c.s * dS, c.rel);

                if (c.bottomed) {
                    const float vUp = (rb.getVelocityInLocalPoint(c.rel) - c.groundVel).dot(c.up);
                    const float newBump = std::max(0.0f, c.bump - vUp / c.denomUp);
                    const float dB = newBump - c.bump;
                    c.bump = newBump;
                    if (dB != 0.0f) rb.applyImpulse(c.up * dB, c.rel);
                }
            }
        }

        for (WheelContact& c : contactsScratch) {
            WheelRec& w = wheels[c.wheel];
            w.omega = std::clamp(w.omega, -kMaxSpin, kMaxSpin);
            const btVector3 rel = rb.getVelocityInLocalPoint(c.rel) - c.groundVel;
            const float vF = rel.dot(c.f), vS = rel.dot(c.s);
            const float ref = std::max(std::fabs(vF), kLowSpeed);
            w.st.forwardSlip = (w.omega * c.radius - vF) / ref;
            w.st.sidewaysSlip = vS / ref;
            if (c.ground) {
                c.ground->applyImpulse(-(c.f * c.lamF + c.s * c.lamS + c.up * c.bump),
                                       c.point - c.ground->getCenterOfMassPosition());
            }
        }
        rb.setLinearVelocity(rb.getLinearVelocity() - dv);
        rb.setAngularVelocity(rb.getAngularVelocity() - dw);
        advanceSpin(b, dt);
    }

    // Spin angle and rpm of every wheel of the body.
    void advanceSpin(BodyRec& b, float dt)
    {
        for (std::uint32_t wi : b.wheels) {
            WheelRec& w = wheels[wi];
            w.spin = std::fmod(w.spin + w.omega * dt, 6.2831853f);
            w.st.rpm = w.omega * 9.5492966f;
        }
    }

    // Casts the suspension ray and fills the ground, compression and pose.
    void probeGround(WheelRec& w, const btTransform& pose)
    {
        const WheelSettings& s = w.s;
        WheelState& st = w.st;
        const BodyRec& b = bodies[w.body];
        const float radius = std::max(1e-3f, std::isfinite(s.radius) ? s.radius : 0.5f);
        const float travel = std::max(0.0f, std::isfinite(s.suspensionDistance) ? s.suspensionDistance : 0.0f);
        const glm::quat poseRot = gl(pose.getRotation());
        const glm::vec3 top = gl(pose * bt(s.mountPosition));
        const glm::quat mount = glm::normalize(poseRot * s.mountRotation);
        const glm::vec3 up = mount * glm::vec3(0, 1, 0);
        const float steer = std::isfinite(s.steerAngle) ? glm::radians(s.steerAngle) : 0.0f;
        const glm::quat steered = mount * glm::angleAxis(steer, glm::vec3(0, 1, 0));
        const glm::vec3 fwd = steered * glm::vec3(0, 0, 1);

        float extension = travel;  // centre below the top
        st.grounded = false;
        st.shape = {};
        if (s.enabled && b.rb) {
            RayQuery q;
            q.origin = top;
            q.direction = -up;
            q.maxDistance = travel + radius;
            q.hitTriggers = false;
            q.ignoreBody = bodyId(w.body);
            if (auto hit = raycast(q)) {
                st.grounded = true;
                st.point = hit->point;
                st.normal = hit->normal;
                st.shape = hit->shape;
                extension = std::clamp(hit->distance - radius, 0.0f, travel);
                // Rolling and sideways directions on the ground plane.
                glm::vec3 f = fwd - st.normal * glm::dot(fwd, st.normal);
                const float fl = glm::length(f);
                f = fl > 1e-6f ? f / fl : fwd;
                st.forwardDir = f;
                st.sidewaysDir = glm::normalize(glm::cross(st.normal, f));
            }
        }
        if (!st.grounded) {
            st.forwardDir = fwd;
            st.sidewaysDir = steered * glm::vec3(1, 0, 0);
        }
        st.compression = travel - extension;
        st.centre = top - up * extension;
        st.rotation = glm::normalize(steered * glm::angleAxis(w.spin, glm::vec3(1, 0, 0)));
    }

    void refreshPoses()
    {
        for (std::uint32_t bi : wheeledBodies) {
            BodyRec& b = bodies[bi];
            const btTransform pose = poseOf(b);
            for (std::uint32_t wi : b.wheels) {
                WheelRec& w = wheels[wi];
                const WheelState keep = w.st;
                probeGround(w, pose);
                // Forces and slips stay those of the step; pose and ground are fresh.
                w.st.force = keep.force;
                w.st.forwardSlip = keep.forwardSlip;
                w.st.sidewaysSlip = keep.sidewaysSlip;
                w.st.rpm = keep.rpm;
                if (!w.st.grounded) w.st.force = 0.0f;
            }
        }
    }

    // ---- contacts ----

    std::uint32_t shapeOfContact(const btCollisionObject* obj, int index) const
    {
        const int direct = obj->getUserIndex2();
        if (direct >= 0) return static_cast<std::uint32_t>(direct);
        const BodyRec& b = bodies[static_cast<std::uint32_t>(obj->getUserIndex())];
        if (index >= 0 && static_cast<std::size_t>(index) < b.children.size()) return b.children[index];
        return b.children.empty() ? UINT32_MAX : b.children[0];
    }

    void collectContacts()
    {
        scratchPairs.clear();
        const int count = dispatcher->getNumManifolds();
        for (int m = 0; m < count; ++m) {
            const btPersistentManifold* man = dispatcher->getManifoldByIndexInternal(m);
            const int points = man->getNumContacts();
            if (points == 0) continue;
            const btCollisionObject* o0 = man->getBody0();
            const btCollisionObject* o1 = man->getBody1();
            if (o0->getUserIndex3() != 0 || o1->getUserIndex3() != 0) continue;
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& pt = man->getContactPoint(p);
                std::uint32_t s0 = shapeOfContact(o0, pt.m_index0);
                std::uint32_t s1 = shapeOfContact(o1, pt.m_index1);
                if (s0 == UINT32_MAX || s1 == UINT32_MAX) continue;
                std::uint32_t id0 = shapeId(s0).value, id1 = shapeId(s1).value;
                btVector3 normal = pt.m_normalWorldOnB;  // from 1 toward 0
                btVector3 point = pt.getPositionWorldOnB();
                std::uint32_t b0 = static_cast<std::uint32_t>(o0->getUserIndex());
                std::uint32_t b1 = static_cast<std::uint32_t>(o1->getUserIndex());
                if (id0 > id1) {
                    std::swap(id0, id1);
                    std::swap(b0, b1);
                    normal = -normal;
                }
                scratchPairs.push_back({id0, id1, pt.getDistance() <= kTouch, point, normal, b0, b1, 0});
            }
        }
        std::stable_sort(scratchPairs.begin(), scratchPairs.end());
        // Merge duplicates: touching if any point touches; keep the first touching point.
        std::vector<Pair> now;
        now.reserve(scratchPairs.size());
        for (const Pair& p : scratchPairs) {
            if (!now.empty() && now.back().a == p.a && now.back().b == p.b) {
                if (p.touching && !now.back().touching) now.back() = p;
                continue;
            }
            now.push_back(p);
        }
        events.clear();
        std::vector<Pair> next;
        next.reserve(now.size());
        std::size_t i = 0, j = 0;
        // Velocities from before the step: the approach, not what the solver left.
        auto velocityOf = [&](std::uint32_t bi, const btVector3& at) {
            const BodyRec& b = bodies[bi];
            if (!b.rb || b.desc.isStatic || bi >= preStep.size()) return btVector3(0, 0, 0);
            const PreStep& v = preStep[bi];
            return v.linear + v.angular.cross(at - v.com);
        };
        auto emit = [&](ContactEvent::Kind kind, const Pair& p) {
            ContactEvent e;
            e.kind = kind;
            e.a = ShapeId{p.a};
            e.b = ShapeId{p.b};
            const std::uint32_t sa = shape(e.a), sb = shape(e.b);
            e.trigger = (sa != UINT32_MAX && shapes[sa].desc.isTrigger) || (sb != UINT32_MAX && shapes[sb].desc.isTrigger);
            if (kind == ContactEvent::Kind::Begin) {
                e.point = gl(p.point);
                e.normal = gl(p.normal);
                e.relativeVelocity = gl(velocityOf(p.bodyA, p.point) - velocityOf(p.bodyB, p.point));
            }
            events.push_back(e);
        };
        while (i < touching.size() || j < now.size()) {
            if (j == now.size() || (i < touching.size() && touching[i] < now[j])) {
                // A solid pair that loses its points for a step or two (a body
                // scraping along a wall) stays one contact; triggers end at once.
                Pair& p = touching[i];
                const std::uint32_t sa = shape(ShapeId{p.a}), sb = shape(ShapeId{p.b});
                const bool trigger = (sa != UINT32_MAX && shapes[sa].desc.isTrigger) ||
                                     (sb != UINT32_MAX && shapes[sb].desc.isTrigger);
                if (!trigger && p.missing < kEndGrace && sa != UINT32_MAX && sb != UINT32_MAX) {
                    ++p.missing;
                    next.push_back(p);
                } else {
                    emit(ContactEvent::Kind::End, p);
                }
                ++i;
            } else if (i == touching.size() || now[j] < touching[i]) {
                if (now[j].touching) {
                    emit(ContactEvent::Kind::Begin, now[j]);
                    next.push_back(now[j]);
                }
                ++j;
            } else {
                next.push_back(now[j]);
                ++i;
                ++j;
            }
        }
        touching = std::move(next);
    }

    void step(float dt)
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
};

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
