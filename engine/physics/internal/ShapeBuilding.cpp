/*
 * Turns body and shape descriptions into Bullet objects and takes them apart again. add validates,
 * makes the shapes and finds the centre of mass; buildRigidBody then merges small static shapes
 * into shared chunks or gives the body a rigid body of its own, and addTrigger makes one object
 * for each trigger. Bodies, shapes and wheels sit in reused slots whose gen goes up on release.
 * Bullet holds plain pointers to the shapes, so objects leave the world before what they point to
 * is destroyed, and the child indices kept here must match the order in Bullet's compounds.
 */
#include "engine/physics/internal/SimulationImpl.h"

// Bodies from their shape descriptions: checking and making the shapes, the
// compound and rigid body, triggers as their own collision objects, rebuilding
// after a change of mass or kind, and taking a body down.

namespace eng {

// Returns an empty string for a usable shape, otherwise the message for the caller. Infinite and
// NaN sizes are caught by the finite checks, so the size tests after them deal with ordinary
// numbers.
inline std::string Simulation::Impl::checkShape(const ShapeDesc& d)
{
    auto pos = [](float v) { return v > 0.0f; };
    // Too large (a size times a scale past the float range) is told apart from too small.
    if (!finite(d.position)) return "a shape position is not finite (too far from the body)";
    switch (d.kind) {
    case ShapeKind::Box:
        if (!finite(d.halfExtents)) return "a box's size is too large (not a finite number, scale included)";
        if (!pos(d.halfExtents.x) || !pos(d.halfExtents.y) || !pos(d.halfExtents.z))
            return "a box needs half extents above 0 on every axis";
        break;
    case ShapeKind::Sphere:
        if (!std::isfinite(d.radius)) return "a sphere's radius is too large (not a finite number, scale included)";
        if (!pos(d.radius)) return "a sphere needs a radius above 0";
        break;
    case ShapeKind::Capsule:
        if (!std::isfinite(d.radius) || !std::isfinite(d.height))
            return "a capsule's size is too large (not a finite number, scale included)";
        if (!pos(d.radius)) return "a capsule needs a radius above 0";
        break;
    case ShapeKind::Hull:
        if (d.points.size() < 4) return "a hull needs at least 4 points";
        break;
    case ShapeKind::Plane: break;
    }
    // Written as !(x >= 0) so that NaN is refused too.
    if (!(d.friction >= 0.0f) || !(d.bounce >= 0.0f)) return "friction and bounce must be 0 or more";
    if (d.layer > 31) return "a layer must be 0..31";
    return {};
}

// Makes the Bullet shape and fills ray with the same dimensions for the exact ray tests, so the
// two have to change together. Returns null with err set on failure.
inline std::unique_ptr<btCollisionShape> Simulation::Impl::makeShape(const ShapeDesc& d, RayShape& ray, std::string& err)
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
        // height spans the caps, while Bullet wants the straight part alone. Height 2 and radius
        // 0.5 leave 1; height 0.6 leaves 0, which is a sphere.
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
        // Rotation and position are baked into the plane equation: at (0, 2, 0) unrotated, the
        // normal is (0, 1, 0) and the constant 2. buildRigidBody therefore must not apply them
        // again.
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

inline float Simulation::Impl::volumeOf(const ShapeDesc& d)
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
        // A rough figure: half the bounding box. The floor keeps the weight above 0.
        return std::max(1e-9f, e.x * e.y * e.z * 0.5f);
    }
    case ShapeKind::Plane: return 0.0f;
    }
    return 0.0f;
}

// Descriptions are checked before any slot is taken, so these early returns have nothing to undo.
// An empty id means failure, with the reason in err.
BodyId Simulation::Impl::add(const BodyDesc& desc, std::span<const ShapeDesc> descs, std::string& err)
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
    b.loose = false;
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
        s.chunk = -1;
        std::string e;
        s.shape = makeShape(s.desc, s.ray, e);
        if (!s.shape) {
            err = e;
            // Listed before the teardown so that destroyBody frees this slot along with the
            // earlier ones.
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
        // A mean weighted by volume: volume 1 at x = 0 and volume 3 at x = 4 put the centre at x =
        // 3. Triggers carry no weight.
        com += s.desc.position * v;
        vol += v;
    }
    if (vol > 0.0f) com /= vol;
    if (desc.centerOfMass) com = *desc.centerOfMass;
    body.com = moving ? com : glm::vec3(0.0f);

    buildRigidBody(bi);
    for (std::uint32_t si : body.shapes)
        if (shapes[si].desc.isTrigger) addTrigger(bi, si);
    // Kept sorted by index, which the binary search in destroyBody relies on.
    if (moving) movingBodies.insert(std::lower_bound(movingBodies.begin(), movingBodies.end(), bi), bi);
    return bodyId(bi);
}

// Expects the body to be out of the world and out of its chunks. The result takes one of five
// forms: nothing for a static body with only triggers, membership in chunks, a tiny sphere that
// collides with nothing, a lone shape, or a compound.
inline void Simulation::Impl::buildRigidBody(std::uint32_t bi)
{
    BodyRec& b = bodies[bi];
    const bool moving = !b.desc.isStatic;
    std::vector<std::uint32_t> solid;
    for (std::uint32_t si : b.shapes)
        if (!shapes[si].desc.isTrigger) solid.push_back(si);
    b.children.clear();
    b.dummy = false;
    b.chunked = false;
    for (std::uint32_t si : b.shapes) shapes[si].child = -1;

    if (solid.empty() && !moving) return;  // only triggers
    if (!moving && !b.loose &&
        std::all_of(solid.begin(), solid.end(), [&](std::uint32_t si) { return mergeable(b, shapes[si]); })) {
        for (std::uint32_t si : solid) addToChunk(b, si);
        b.chunked = true;
        b.root.reset();
        return;
    }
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
            // Bullet takes an object's origin as its centre of mass, so children shift by -com and
            // offset shifts the object back. With com at (0, 1, 0), a shape at (0, 3, 0) becomes a
            // child at (0, 2, 0) of an object at height 1, still 3 above the body's origin.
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
        // The inertia of a solid sphere of radius 0.5 (0.4 m r^2), which is 1 for 10 kg; the tiny
        // sphere's own radius of 0.05 would give a hundredth of that and let the body spin up far
        // too easily.
        if (b.dummy) inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);
        else shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = xf(b.desc.position, b.desc.rotation) * b.offset;
    if (!solid.empty()) {
        // A rigid body has a single friction and bounce, so the first solid shape's values stand
        // for all.
        info.m_friction = shapes[solid[0]].desc.friction;
        info.m_restitution = shapes[solid[0]].desc.bounce;
    }
    // Bullet scales velocity by (1 - damping)^dt, which this makes exp(-drag * dt). Drag 1 gives a
    // damping of about 0.632; a negative drag counts as 0.
    info.m_linearDamping = 1.0f - std::exp(-std::max(0.0f, b.desc.drag));
    info.m_angularDamping = 1.0f - std::exp(-std::max(0.0f, b.desc.angularDrag));
    if (moving && b.desc.kinematic) info.m_mass = 0.0f;
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserIndex(static_cast<int>(bi));
    // -1 tells shapeOfContact and the ray queries to go through the children list; otherwise this
    // is the shape itself.
    b.rb->setUserIndex2(b.root ? -1 : static_cast<int>(solid[0]));
    b.rb->setUserIndex3(b.dummy ? kTagDummy : kTagBody);
    if (moving && b.desc.kinematic) {
        b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.rb->setActivationState(DISABLE_DEACTIVATION);
    }
    if (b.dummy) b.rb->setCollisionFlags(b.rb->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Applied on each build so that a rebuilt body with wheels still does not fall asleep.
    if (!b.wheels.empty()) b.rb->setActivationState(DISABLE_DEACTIVATION);
    int group = kDynamic, mask = kMaskDynamic;
    if (!moving) group = kStatic, mask = kMaskStatic;
    else if (b.desc.kinematic) group = kKinematic, mask = kMaskKinematic;
    if (b.dummy) group = 0, mask = 0;
    world->addRigidBody(b.rb.get(), group, mask);
}

inline void Simulation::Impl::addTrigger(std::uint32_t bi, std::uint32_t si)
{
    BodyRec& b = bodies[bi];
    ShapeRec& s = shapes[si];
    s.trigger = std::make_unique<btCollisionObject>();
    s.trigger->setCollisionShape(s.shape.get());
    s.trigger->setWorldTransform(triggerTransform(b, s));
    const bool moving = !b.desc.isStatic;
    int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a moving body is carried along by syncTriggers, not by the solver, hence
    // kinematic.
    flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    s.trigger->setCollisionFlags(flags);
    s.trigger->setActivationState(DISABLE_DEACTIVATION);
    s.trigger->setUserIndex(static_cast<int>(bi));
    s.trigger->setUserIndex2(static_cast<int>(si));
    s.trigger->setUserIndex3(kTagBody);
    world->addCollisionObject(s.trigger.get(), moving ? kMovingTrigger : kStaticTrigger,
                              moving ? kMaskMovingTrigger : kMaskStaticTrigger);
    b.triggers.push_back(si);
}

inline bool Simulation::Impl::mergeable(const BodyRec& b, const ShapeRec& s) const
{
    if (s.desc.kind == ShapeKind::Plane) return false;
    btVector3 lo, hi;
    s.shape->getAabb(xf(b.desc.position, b.desc.rotation) * xf(s.desc.position, s.desc.rotation), lo, hi);
    const btVector3 size = hi - lo;
    return size.x() <= kChunkSize && size.y() <= kChunkSize && size.z() <= kChunkSize;
}

inline void Simulation::Impl::addToChunk(const BodyRec& b, std::uint32_t si)
{
    ShapeRec& s = shapes[si];
    // Placed exactly as the shape's own object would be.
    const btTransform t = xf(b.desc.position, b.desc.rotation) * xf(s.desc.position, s.desc.rotation);
    btVector3 lo, hi;
    s.shape->getAabb(t, lo, hi);
    const btVector3 mid = (lo + hi) * 0.5f;
    // Cells far out (any finite place is allowed) share the outermost one.
    auto cell = [](float v) { return static_cast<int>(std::clamp(std::floor(v / kChunkSize), -1e6f, 1e6f)); };
    // The centre of the bounds picks one cell even if the shape juts over its edge. floor keeps
    // the two sides of 0 apart: with a size of 32, -5 falls in cell -1 and 5 in cell 0. Friction
    // and bounce belong to the key because one collision object has one of each.
    const ChunkKey key{cell(mid.x()), cell(mid.z()), s.desc.friction, s.desc.bounce};
    auto found = chunkByKey.find(key);
    const bool fresh = found == chunkByKey.end();
    const std::uint32_t ci = fresh ? allocate(chunks, freeChunks) : found->second;
    Chunk& ch = chunks[ci];
    if (fresh) {
        chunkByKey.emplace(key, ci);
        ch.key = key;
        // true builds the child tree that the ray queries walk.
        ch.compound = std::make_unique<btCompoundShape>(true);
        ch.object = std::make_unique<btCollisionObject>();
        ch.object->setCollisionShape(ch.compound.get());
        ch.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        ch.object->setFriction(key.friction);
        ch.object->setRestitution(key.bounce);
        ch.object->setActivationState(ISLAND_SLEEPING);  // as a static rigid body is
        // Negative, so it cannot pass for a body index: chunk 0 has -1, chunk 3 has -4.
        ch.object->setUserIndex(-1 - static_cast<int>(ci));
        ch.object->setUserIndex2(-1);
        ch.object->setUserIndex3(kTagChunk);
    }
    s.chunk = static_cast<int>(ci);
    s.child = ch.compound->getNumChildShapes();
    ch.compound->addChildShape(t, s.shape.get());
    ch.children.push_back(si);
    // A new chunk enters the world only once it has a child, so its first bounds are real.
    if (fresh) world->addCollisionObject(ch.object.get(), kStatic, kMaskStatic);
    else world->updateSingleAabb(ch.object.get());
}

inline void Simulation::Impl::removeFromChunk(std::uint32_t si)
{
    ShapeRec& s = shapes[si];
    const std::uint32_t ci = static_cast<std::uint32_t>(s.chunk);
    Chunk& ch = chunks[ci];
    const std::size_t i = static_cast<std::size_t>(s.child);
    // Bullet moves the last child into the gap; so does the map back to shapes.
    ch.compound->removeChildShapeByIndex(s.child);
    // With children 4, 7, 9, removing the first leaves 9, 7 and shape 9 gets child 0. When the
    // last one goes, i equals the new size and no index needs mending.
    ch.children[i] = ch.children.back();
    ch.children.pop_back();
    if (i < ch.children.size()) shapes[ch.children[i]].child = static_cast<int>(i);
    s.chunk = -1;
    s.child = -1;
    if (ch.children.empty()) {
        world->removeCollisionObject(ch.object.get());
        ch.object.reset();
        ch.compound.reset();
        chunkByKey.erase(ch.key);
        freeChunks.push_back(ci);
    }
}

// Gives a merged static body a rigid body of its own. loose has to be set before buildRigidBody,
// which would otherwise merge it straight back.
void Simulation::Impl::loosen(std::uint32_t bi)
{
    BodyRec& b = bodies[bi];
    for (std::uint32_t si : b.shapes)
        if (shapes[si].chunk >= 0) removeFromChunk(si);
    b.chunked = false;
    b.loose = true;
    buildRigidBody(bi);
}

inline void Simulation::Impl::removeRigidBody(std::uint32_t bi)
{
    BodyRec& b = bodies[bi];
    for (std::uint32_t si : b.shapes)
        if (shapes[si].chunk >= 0) removeFromChunk(si);
    b.chunked = false;
    if (b.rb) {
        world->removeRigidBody(b.rb.get());
        b.rb.reset();
    }
    b.root.reset();
}

// Releases the wheels, shapes and body slot. It also works on a body that add left half built, as
// each part is tested first or may be empty.
void Simulation::Impl::destroyBody(std::uint32_t bi)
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

void Simulation::Impl::rebuild(std::uint32_t bi)
{
    BodyRec& b = bodies[bi];
    btVector3 v(0, 0, 0), w(0, 0, 0);
    // Pose and velocities are read from the old rigid body before it goes. A merged body has none,
    // so its description stands.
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

void Simulation::Impl::syncTriggers(const BodyRec& b)
{
    for (std::uint32_t si : b.triggers) {
        const ShapeRec& s = shapes[si];
        s.trigger->setWorldTransform(triggerTransform(b, s));
        // Without this the broadphase would go on using the bounds of the old place.
        world->updateSingleAabb(s.trigger.get());
    }
}

} // namespace eng
