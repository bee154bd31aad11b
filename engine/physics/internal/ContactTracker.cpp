/*
 * Turns the contact manifolds Bullet holds after a step into one sorted list of shape pairs, then
 * walks it beside the pairs remembered in touching to produce Begin and End events. Both lists
 * must share Pair's ordering, since the walk compares only their heads. touching carries over
 * between steps, while events and scratchPairs are refilled on each call.
 */
#include "engine/physics/internal/SimulationImpl.h"

// The contact tracker: which shape pairs touch after a step, with begin and
// end events (a solid pair keeps touching through a short gap of points).

namespace eng {

// Gives the index in shapes behind one contact point, or UINT32_MAX if there is none. A chunk and
// a compound look the child index up in their children list; a lone shape or a trigger carries its
// shape index in user index 2, where a compound has -1.
inline std::uint32_t Simulation::Impl::shapeOfContact(const btCollisionObject* obj, int index) const
{
    if (obj->getUserIndex3() == kTagChunk) {
        const Chunk& ch = chunkOf(obj);
        return index >= 0 && static_cast<std::size_t>(index) < ch.children.size() ? ch.children[index] : UINT32_MAX;
    }
    const int direct = obj->getUserIndex2();
    if (direct >= 0) return static_cast<std::uint32_t>(direct);
    const BodyRec& b = bodies[static_cast<std::uint32_t>(obj->getUserIndex())];
    if (index >= 0 && static_cast<std::size_t>(index) < b.children.size()) return b.children[index];
    return b.children.empty() ? UINT32_MAX : b.children[0];
}

void Simulation::Impl::collectContacts()
{
    scratchPairs.clear();
    const int count = dispatcher->getNumManifolds();
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold* man = dispatcher->getManifoldByIndexInternal(m);
        const int points = man->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        if (o0->getUserIndex3() == kTagDummy || o1->getUserIndex3() == kTagDummy) continue;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = man->getContactPoint(p);
            std::uint32_t s0 = shapeOfContact(o0, pt.m_index0);
            std::uint32_t s1 = shapeOfContact(o1, pt.m_index1);
            if (s0 == UINT32_MAX || s1 == UINT32_MAX) continue;
            std::uint32_t id0 = shapeId(s0).value, id1 = shapeId(s1).value;
            btVector3 normal = pt.m_normalWorldOnB;  // from 1 toward 0
            btVector3 point = pt.getPositionWorldOnB();
            std::uint32_t b0 = shapes[s0].body, b1 = shapes[s1].body;
            // Puts the lower id first so a pair compares equal whichever way round Bullet reports
            // it: ids 9 and 4 become 4 and 9. Bodies and normal turn with them, so the normal
            // points from b toward a.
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
            // Velocity of a relative to b. A ball a falling at 5 onto resting ground b gives (0,
            // -5, 0) against a normal of (0, 1, 0), so a negative dot product means approach.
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
            // missing counts the steps since the pair last had points. If kEndGrace were 2, two
            // empty steps would pass silently and the third would end it; a pair found again takes
            // this step's record, whose count is 0.
            if (!trigger && p.missing < kEndGrace && sa != UINT32_MAX && sb != UINT32_MAX) {
                ++p.missing;
                next.push_back(p);
            } else {
                emit(ContactEvent::Kind::End, p);
            }
            ++i;
        } else if (i == touching.size() || now[j] < touching[i]) {
            // Points that Bullet keeps although they are farther apart than kTouch start nothing.
            if (now[j].touching) {
                emit(ContactEvent::Kind::Begin, now[j]);
                next.push_back(now[j]);
            }
            ++j;
        } else {
            // A known pair stays while it has points, touching or not, so hovering around kTouch
            // raises no stream of events.
            next.push_back(now[j]);
            ++i;
            ++j;
        }
    }
    touching = std::move(next);
}

} // namespace eng
