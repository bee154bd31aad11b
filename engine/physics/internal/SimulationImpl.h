#pragma once
// What the simulation's parts share: Bullet <-> glm conversions, the broadphase
// groups and tuning constants, settings cleaned of values that are not numbers,
// and Simulation::Impl itself (the body, shape and wheel records, the Bullet
// world, the contact pairs). Its member functions live by concern: shape and
// body building (ShapeBuilding.cpp), ray queries (RayQueries.cpp), the tyre
// model (TyreModel.cpp), the contact tracker (ContactTracker.cpp) and the step
// (Simulation.cpp).
#include "engine/physics/internal/Simulation.h"
#include "engine/physics/internal/RayShapes.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <tuple>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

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

// What a collision object is (its user index 3): a body's own object (user
// index = body, user index 2 = its one shape or -1 for its compound), a massless
// stand-in, or a static chunk (user index = -1 - chunk, never a body's index).
constexpr int kTagBody = 0;
constexpr int kTagDummy = 1;
constexpr int kTagChunk = 2;

// Static solid shapes are merged into one compound per ground cell of this size
// (metres, x and z) and material; a shape larger than the cell keeps its own object.
constexpr float kChunkSize = 64.0f;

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

inline bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline float orDefault(float v, float d) { return std::isfinite(v) ? v : d; }

inline FrictionCurve sane(const FrictionCurve& c, const FrictionCurve& d)
{
    return {std::max(0.0f, orDefault(c.extremumSlip, d.extremumSlip)), std::max(0.0f, orDefault(c.extremumValue, d.extremumValue)),
            std::max(0.0f, orDefault(c.asymptoteSlip, d.asymptoteSlip)),
            std::max(0.0f, orDefault(c.asymptoteValue, d.asymptoteValue)), std::max(0.0f, orDefault(c.stiffness, d.stiffness))};
}

// Settings as the step uses them: a value that is not a number falls back to
// its default, so one bad write cannot poison the body.
inline WheelSettings sane(const WheelSettings& in)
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

// Leaves of a static chunk's tree met by a ray or a box, as child indices.
struct ChunkLeaves : btDbvt::ICollide {
    std::vector<int>* out = nullptr;
    void Process(const btDbvtNode* leaf) { out->push_back(leaf->dataAsInt); }
    void Process(const btDbvtNode* leaf, btScalar) { out->push_back(leaf->dataAsInt); }
};

struct Simulation::Impl {
    struct ShapeRec {
        std::uint32_t gen = 1;
        bool alive = false;
        std::uint32_t body = 0;  // index
        int child = -1;          // child index in the body's compound or its chunk, -1 otherwise
        int chunk = -1;          // the static chunk holding it, -1 for none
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
        bool chunked = false;                     // static, its solid shapes in chunks (no rb)
        bool loose = false;                       // static that has moved: its own object from then on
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

    // Static solid shapes share a few compound objects (per cell and material),
    // so Bullet's per-object loops over a step see a handful of objects however
    // many static colliders a level holds. A chunk stays at the origin and its
    // children are placed in world space; their bounds only grow (a removed
    // child leaves the box as it was). A static body that moves leaves its chunk.
    struct ChunkKey {
        int x, z;
        float friction, bounce;
        bool operator<(const ChunkKey& o) const
        {
            return std::tie(x, z, friction, bounce) < std::tie(o.x, o.z, o.friction, o.bounce);
        }
    };
    struct Chunk {
        ChunkKey key{};
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btCollisionObject> object;
        std::vector<std::uint32_t> children;  // compound child -> shape index
    };

    std::vector<BodyRec> bodies;
    std::vector<ShapeRec> shapes;
    std::vector<Chunk> chunks;
    std::map<ChunkKey, std::uint32_t> chunkByKey;
    std::vector<std::uint32_t> freeChunks;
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
    struct PreparedRay {
        btVector3 from, dir, lo, hi;  // lo, hi: the ray's bounds
        float maxT = 0;
        std::uint32_t ignored = UINT32_MAX;  // body index
        bool ok = false;
    };
    mutable std::vector<PreparedRay> prepared;
    mutable btAlignedObjectArray<const btDbvtNode*> treeStack;
    mutable std::vector<int> leaves;

    Impl();

    ~Impl();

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
    // The live record of an id; nullptr for an empty, stale or foreign id. The
    // one check every public getter and setter starts with.
    template <class V>
    static typename V::value_type* at(V& vec, std::uint32_t index)
    {
        return index == UINT32_MAX ? nullptr : &vec[index];
    }
    BodyRec* find(BodyId id) { return at(bodies, body(id)); }
    ShapeRec* find(ShapeId id) { return at(shapes, shape(id)); }
    WheelRec* find(WheelId id) { return at(wheels, wheel(id)); }
    std::uint32_t indexOf(const BodyRec& b) const { return static_cast<std::uint32_t>(&b - bodies.data()); }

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

    static std::string checkShape(const ShapeDesc& d);

    static std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& d, RayShape& ray, std::string& err);

    static float volumeOf(const ShapeDesc& d);

    // ---- bodies ----

    BodyId add(const BodyDesc& desc, std::span<const ShapeDesc> descs, std::string& err);

    void buildRigidBody(std::uint32_t bi);

    void addTrigger(std::uint32_t bi, std::uint32_t si);

    btTransform poseOf(const BodyRec& b) const;

    btTransform triggerTransform(const BodyRec& b, const ShapeRec& s) const;

    void removeRigidBody(std::uint32_t bi);

    // The shape's world box fits a chunk: not a plane, no larger than a cell.
    bool mergeable(const BodyRec& b, const ShapeRec& s) const;
    void addToChunk(const BodyRec& b, std::uint32_t si);
    void removeFromChunk(std::uint32_t si);
    // A chunked static body that moves gets its own object, as an unmerged one has.
    void loosen(std::uint32_t bi);
    const Chunk& chunkOf(const btCollisionObject* obj) const
    {
        return chunks[static_cast<std::uint32_t>(-1 - obj->getUserIndex())];
    }

    void destroyBody(std::uint32_t bi);

    // Rebuilds the Bullet body (mass, centre of mass, kinematic flag) keeping pose and motion.
    void rebuild(std::uint32_t bi);

    void syncTriggers(const BodyRec& b);

    bool dynamic(const BodyRec& b) const { return b.rb && !b.desc.isStatic && !b.desc.kinematic; }

    // ---- rays ----

    // Tests one broadphase object; updates best when a nearer admitted shape is hit.
    void testObject(const btCollisionObject* obj, const RayQuery& q, const btVector3& from, const btVector3& dir,
                    float maxT, float& bestT, std::uint32_t& bestShape, btVector3& bestNormal) const;

    std::optional<RayResult> finish(const RayQuery& q, const btVector3& from, const btVector3& dir, float bestT,
                                    std::uint32_t bestShape, const btVector3& n) const;

    static bool prepare(const RayQuery& q, btVector3& from, btVector3& dir, float& maxT);

    std::optional<RayResult> raycast(const RayQuery& q) const;

    void raycastBatch(std::span<const RayQuery> rays, std::span<std::optional<RayResult>> out) const;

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

    void updateWheels(std::uint32_t bi, float dt);

    // Spin angle and rpm of every wheel of the body.
    void advanceSpin(BodyRec& b, float dt);

    // Casts the suspension ray and fills the ground, compression and pose.
    void probeGround(WheelRec& w, const btTransform& pose);
    // The same for every wheel of the body, its rays cast as one batch.
    void probeGround(const BodyRec& b, const btTransform& pose);
    // The wheel's suspension ray; false when it casts none (disabled, no body).
    bool groundRay(const WheelRec& w, const btTransform& pose, RayQuery& q) const;
    // Ground, compression and pose from the ray's answer.
    void settle(WheelRec& w, const btTransform& pose, const std::optional<RayResult>& hit);
    std::vector<RayQuery> groundQueries;
    std::vector<std::optional<RayResult>> groundHits;
    std::vector<char> groundCast;  // per wheel of the body: whether it cast a ray
    std::vector<WheelState> keptStates;

    void refreshPoses();

    // ---- contacts ----

    std::uint32_t shapeOfContact(const btCollisionObject* obj, int index) const;

    void collectContacts();

    void step(float dt);
};

// Small and called from every part: defined here so each part can inline them.
inline btTransform Simulation::Impl::poseOf(const BodyRec& b) const
{
    if (b.rb) return b.rb->getWorldTransform() * b.offset.inverse();
    return xf(b.desc.position, b.desc.rotation);
}

inline btTransform Simulation::Impl::triggerTransform(const BodyRec& b, const ShapeRec& s) const
{
    return poseOf(b) * xf(s.desc.position, s.desc.rotation);
}

} // namespace eng
