/*
 * Finds the nearest shape along one ray or along a batch of them. Both paths check and normalise
 * the ray in prepare, gather candidates from the broadphase, run rayShape on shapes the filter
 * admits and build the answer in finish. The batch path gathers candidates once, for the box
 * around all its rays. The methods are const but write shared scratch lists (candidates, leaves,
 * treeStack, prepared, flat), so two queries on one simulation must not overlap.
 */
#include "engine/physics/internal/SimulationImpl.h"

#include <cstring>

// Ray queries: broadphase candidates, then the exact test against each shape.

namespace eng {

// Tests one broadphase candidate and narrows bestT, bestShape and bestNormal, which the caller
// carries from object to object. The caller starts with bestT infinite and bestShape UINT32_MAX.
inline void Simulation::Impl::testObject(const btCollisionObject* obj, const RayQuery& q, const btVector3& from, const btVector3& dir,
                float maxT, float& bestT, std::uint32_t& bestShape, btVector3& bestNormal) const
{
    if (obj->getUserIndex3() == kTagDummy) return;  // massless stand-in
    const std::uint32_t ignored = q.ignoreBody ? body(q.ignoreBody) : UINT32_MAX;
    auto admit = [&](const ShapeRec& s) {
        if (s.desc.isTrigger && !q.hitTriggers) return false;
        // checkShape limits layers to 0..31, which keeps this shift defined. Layer 3 passes a mask
        // of 8 (bit 3) and fails a mask of 4.
        return ((q.layerMask >> s.desc.layer) & 1u) != 0;
    };
    auto consider = [&](std::uint32_t shapeIndex, const btTransform& t) {
        const ShapeRec& s = shapes[shapeIndex];
        if (!admit(s)) return;
        float hitT;
        btVector3 n;
        const float limit = std::min(maxT, bestT);
        if (!rayShape(s.ray, t, from, dir, limit, hitT, n)) return;
        // rayShape accepts a hit exactly at the limit, so ties arrive here; the lower shape index
        // wins and the answer does not depend on the order of candidates.
        if (hitT < bestT || (hitT == bestT && shapeIndex < bestShape)) {
            bestT = hitT;
            bestShape = shapeIndex;
            bestNormal = n;
        }
    };
    if (obj->getUserIndex3() == kTagChunk) {
        // Only the children the ray's path meets in the chunk's own tree.
        const Chunk& ch = chunkOf(obj);
        const btVector3 to = from + dir * maxT;
        btVector3 inverse;
        unsigned int signs[3];
        for (int i = 0; i < 3; ++i) {
            // A direction component of 0 gets a huge inverse instead of a division by zero, as
            // Bullet's tree tests expect.
            inverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            signs[i] = inverse[i] < 0.0f;
        }
        leaves.clear();
        ChunkLeaves found;
        found.out = &leaves;
        const btDbvt* tree = ch.compound->getDynamicAabbTree();
        tree->rayTestInternal(tree->m_root, from, to, inverse, signs, maxT, btVector3(0, 0, 0), btVector3(0, 0, 0),
                              treeStack, found);
        for (int c : leaves) {
            const std::uint32_t si = ch.children[static_cast<std::size_t>(c)];
            // One chunk can mix shapes of several bodies, so the ignored body is checked for each
            // child. The child transform is already in world space, because addToChunk bakes the
            // body's pose into it.
            if (shapes[si].body != ignored) consider(si, ch.compound->getChildTransform(c));
        }
        return;
    }
    const std::uint32_t bi = static_cast<std::uint32_t>(obj->getUserIndex());
    if (bi == ignored) return;
    const int si = obj->getUserIndex2();
    if (si >= 0) {
        consider(static_cast<std::uint32_t>(si), obj->getWorldTransform());
        return;
    }
    const BodyRec& b = bodies[bi];
    const auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
    const btTransform& ot = obj->getWorldTransform();
    // children and the compound's child list run in the same order, as buildRigidBody fills them
    // together. Triggers are not among them; each is an object of its own.
    for (std::size_t c = 0; c < b.children.size(); ++c)
        consider(b.children[c], ot * compound->getChildTransform(static_cast<int>(c)));
}

inline std::optional<RayResult> Simulation::Impl::finish(const RayQuery& q, const btVector3& from, const btVector3& dir, float bestT,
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

inline bool Simulation::Impl::prepare(const RayQuery& q, btVector3& from, btVector3& dir, float& maxT)
{
    // The negated comparison also turns away a NaN distance.
    if (!finite(q.origin) || !finite(q.direction) || !(q.maxDistance > 0.0f)) return false;
    const float len = glm::length(q.direction);
    if (!(len > 1e-12f)) return false;
    from = bt(q.origin);
    // With a unit direction, t is a distance in world units: (0, 0, 5) becomes (0, 0, 1) and does
    // not scale maxDistance.
    dir = bt(q.direction / len);
    // Even an infinite maxDistance gives a finite end point.
    maxT = std::min(q.maxDistance, 1e7f);
    return true;
}

std::optional<RayResult> Simulation::Impl::raycast(const RayQuery& q) const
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

void Simulation::Impl::raycastBatch(std::span<const RayQuery> rays, std::span<std::optional<RayResult>> out) const
{
    // Entries of out past the number of rays are left as they were.
    const std::size_t n = std::min(rays.size(), out.size());
    // Each ray is prepared once; a fan repeats each direction for several
    // origins, so a direction equal to the previous ray's reuses its unit vector.
    prepared.resize(n);
    // The box starts inside out, so the first ray's setMin and setMax set it.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    bool any = false, sameFilter = true;
    const RayQuery* first = nullptr;
    std::uint32_t firstIgnored = UINT32_MAX;
    for (std::size_t i = 0; i < n; ++i) {
        const RayQuery& q = rays[i];
        PreparedRay& p = prepared[i];
        // Cleared first so that a rejected ray reports no hit instead of what the caller left
        // there.
        out[i].reset();
        // Built in locals and stored once: reading back a vector just stored
        // in parts stalls.
        btVector3 from, dir;
        float maxT;
        // A ray marked ok has already proved its direction and distance, so only the new origin
        // needs checking. The bitwise compare may miss an equal pair such as 0 and -0, which
        // merely costs a call to prepare.
        if (i > 0 && prepared[i - 1].ok &&
            std::memcmp(&q.direction, &rays[i - 1].direction, sizeof q.direction) == 0 &&
            q.maxDistance == rays[i - 1].maxDistance && finite(q.origin)) {
            from = bt(q.origin);
            dir = prepared[i - 1].dir;
            maxT = prepared[i - 1].maxT;
            p.ok = true;
        } else {
            p.ok = prepare(q, from, dir, maxT);
        }
        if (!p.ok) continue;
        const btVector3 to = from + dir * maxT;
        btVector3 rlo = from, rhi = from;
        rlo.setMin(to);
        rhi.setMax(to);
        p.from = from;
        p.dir = dir;
        p.maxT = maxT;
        p.lo = rlo;
        p.hi = rhi;
        p.ignored = q.ignoreBody ? body(q.ignoreBody) : UINT32_MAX;
        lo.setMin(rlo);
        hi.setMax(rhi);
        any = true;
        if (!first) {
            first = &q;
            firstIgnored = p.ignored;
        } else if (q.layerMask != first->layerMask || q.hitTriggers != first->hitTriggers || p.ignored != firstIgnored) {
            sameFilter = false;
        }
    }
    // With no valid ray the box is still inside out and must not reach the broadphase.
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
        if (obj->getUserIndex3() == kTagDummy) continue;
        if (obj->getUserIndex3() == kTagChunk) {
            // A chunk gives only its children within the batch's box, from its own tree.
            const Chunk& ch = chunkOf(obj);
            leaves.clear();
            ChunkLeaves found;
            found.out = &leaves;
            const btDbvt* tree = ch.compound->getDynamicAabbTree();
            tree->collideTVNoStackAlloc(tree->m_root, btDbvtVolume::FromMM(lo, hi), treeStack, found);
            for (int c : leaves) {
                const std::uint32_t si = ch.children[static_cast<std::size_t>(c)];
                const btDbvtNode* leaf = ch.compound->getChildList()[c].m_node;
                // addToChunk stores the children at their world place, so the tree's leaf bounds
                // serve as world bounds unchanged.
                flat.push_back({si, shapes[si].body, ch.compound->getChildTransform(c), leaf->volume.Mins(),
                                leaf->volume.Maxs()});
            }
            continue;
        }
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
            // The broadphase holds one box for the whole compound; each child needs its own to be
            // rejected separately.
            compound->getChildShape(static_cast<int>(c))->getAabb(f.xf, f.lo, f.hi);
            flat.push_back(f);
        }
    }
    // When every ray filters alike (a wheel's fan, a car's suspension rays),
    // the shapes none of them admits go once for the batch.
    auto admits = [&](const FlatShape& f, const RayQuery& q, std::uint32_t ignored) {
        if (f.body == ignored) return false;
        const ShapeRec& sr = shapes[f.shape];
        if (sr.desc.isTrigger && !q.hitTriggers) return false;
        return ((q.layerMask >> sr.desc.layer) & 1u) != 0;
    };
    // Once filtered here, the ray loop skips admits; with mixed filters each ray has to ask for
    // itself.
    if (sameFilter) std::erase_if(flat, [&](const FlatShape& f) { return !admits(f, *first, firstIgnored); });
    for (std::size_t i = 0; i < n; ++i) {
        const PreparedRay& p = prepared[i];
        if (!p.ok) continue;
        const RayQuery& q = rays[i];
        float bestT = std::numeric_limits<float>::infinity();
        std::uint32_t bestShape = UINT32_MAX;
        btVector3 nrm(0, 0, 0);
        for (const FlatShape& f : flat) {
            // Compares the box around the ray's segment with the shape's. An overlap proves
            // nothing yet, but a gap on one axis rules the shape out.
            if (f.lo.x() > p.hi.x() || f.hi.x() < p.lo.x() || f.lo.y() > p.hi.y() || f.hi.y() < p.lo.y() ||
                f.lo.z() > p.hi.z() || f.hi.z() < p.lo.z())
                continue;
            if (!sameFilter && !admits(f, q, p.ignored)) continue;
            float hitT;
            btVector3 hn;
            if (!rayShape(shapes[f.shape].ray, f.xf, p.from, p.dir, std::min(p.maxT, bestT), hitT, hn)) continue;
            // The same tie rule as in testObject; if they differed, a batch and a single ray could
            // name different shapes for two surfaces at one distance.
            if (hitT < bestT || (hitT == bestT && f.shape < bestShape)) {
                bestT = hitT;
                bestShape = f.shape;
                nrm = hn;
            }
        }
        out[i] = finish(q, p.from, p.dir, bestT, bestShape, nrm);
    }
}

} // namespace eng
