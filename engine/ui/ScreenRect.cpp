/*
 * Computes a widget's local position from its parent rectangle, anchors and pivot, and answers
 * screen-space questions from the result. Setters first take in any direct Transform move, then
 * change a field and refresh this rectangle and those below. The last written position, its anchor
 * reference and the parent at that time are remembered, so later calls can detect outside moves
 * and reparenting.
 */
#include "engine/ui/ScreenRect.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"

#include <atomic>
#include <cmath>
#include <typeinfo>

namespace eng {

namespace {

// Relaxed order suffices, since this is only a count and orders no other data.
std::atomic<std::uint64_t> made{0};

const ScreenRect* parentRect(const Transform& t)
{
    const Transform* p = t.parent();
    return p ? ScreenRect::of(*p) : nullptr;
}

} // namespace

ScreenRect::Placement::Placement() { made.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t ScreenRect::madeCount() { return made.load(std::memory_order_relaxed); }

// Most transforms are exactly one of the two classes: a type compare settles
// those without a cast through the hierarchy.
ScreenRect* ScreenRect::of(Transform& t)
{
    const std::type_info& type = typeid(t);
    if (type == typeid(ScreenRect)) return static_cast<ScreenRect*>(&t);
    if (type == typeid(Transform)) return nullptr;
    return dynamic_cast<ScreenRect*>(&t);
}

// The cast only lets both overloads share one lookup; nothing is written through it.
const ScreenRect* ScreenRect::of(const Transform& t) { return of(const_cast<Transform&>(t)); }

const glm::vec2& ScreenRect::anchoredPosition() const
{
    adoptDirectMove();
    return anchoredPosition_;
}

void ScreenRect::adoptDirectMove() const
{
    // Before the first layout the local position does not come from the anchors, and adopting it
    // would overwrite the configured anchoredPosition.
    if (!laidOutOnce_) return;
    const glm::vec2 now(localPosition());
    if (now != laidOut_) {
        // With reference (100, 50) and a written position of (110, 50), a direct move to (130, 50)
        // makes the offset (30, 0). Exact comparison works because layout stores the very value it
        // writes.
        anchoredPosition_ = now - anchorRef_;
        laidOut_ = now;
    }
}

void ScreenRect::setAnchorMin(glm::vec2 v)
{
    adoptDirectMove();
    if (anchorMin_ != v) shapeChanged();
    anchorMin_ = v;
    refresh();
}

void ScreenRect::setAnchorMax(glm::vec2 v)
{
    adoptDirectMove();
    if (anchorMax_ != v) shapeChanged();
    anchorMax_ = v;
    refresh();
}

void ScreenRect::setAnchors(glm::vec2 min, glm::vec2 max)
{
    adoptDirectMove();
    if (anchorMin_ != min || anchorMax_ != max) shapeChanged();
    anchorMin_ = min;
    anchorMax_ = max;
    refresh();
}

void ScreenRect::setPivot(glm::vec2 v)
{
    adoptDirectMove();
    if (pivot_ != v) shapeChanged();
    pivot_ = v;
    refresh();
}

void ScreenRect::setAnchoredPosition(glm::vec2 v)
{
    // Must come before the assignment: otherwise layoutSelf would find the pending direct move and
    // replace the new value with it.
    adoptDirectMove();
    if (anchoredPosition_ != v) shapeChanged();
    anchoredPosition_ = v;
    refresh();
}

void ScreenRect::setSizeDelta(glm::vec2 v)
{
    adoptDirectMove();
    if (sizeDelta_ != v) shapeChanged();
    sizeDelta_ = v;
    refresh();
}

void ScreenRect::setLayout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition,
                           glm::vec2 sizeDelta)
{
    if (anchorMin_ != anchorMin || anchorMax_ != anchorMax || pivot_ != pivot || sizeDelta_ != sizeDelta)
        shapeChanged();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    laidOutOnce_ = false;  // the new anchoredPosition wins over any direct move
    refresh();
}

glm::vec2 ScreenRect::size() const
{
    const ScreenRect* p = parentRect(*this);
    // Without a parent rectangle the size is sizeDelta alone. Otherwise it is worked out up the
    // chain on each call: a parent 400 wide, anchors 0.25 to 0.75 and a delta of 20 give 220.
    const glm::vec2 parentSize = p ? p->size() : glm::vec2(0.0f);
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

void ScreenRect::layoutSelf()
{
    // Has to run while anchorRef_ still holds the old reference, since the offset of a direct move
    // is measured from it.
    adoptDirectMove();
    glm::vec2 ref(0.0f);
    if (const ScreenRect* p = parentRect(*this)) {
        const glm::vec2 ps = p->size();
        // The pivot picks the point between the anchors. For a parent 400 wide with a centred
        // pivot, rectMin is -200; anchors 0.25 to 0.75 then give 0 for pivot 0.5 and -100 for
        // pivot 0.
        ref = p->rectMin() + ps * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    }
    anchorRef_ = ref;
    laidOut_ = ref + anchoredPosition_;
    laidOutOnce_ = true;
    placement_.laidOutUnder = parent();
    // Layout works in x and y only, so the depth set on the Transform is kept.
    setLocalPosition(glm::vec3(laidOut_, localPosition().z));
}

// The size or the anchoring changed: for whoever watches this rectangle or one
// below it, that is a move like any other.
void ScreenRect::shapeChanged() { moved(); }

void ScreenRect::refresh()
{
    layoutSelf();
    // A child with a plain Transform ends the descent, so rectangles beneath it are not reached
    // from here.
    for (const auto& child : object().children())
        if (ScreenRect* r = of(child->transform())) r->refresh();
}

bool ScreenRect::ensureLaidOut()
{
    ScreenRect* stale = nullptr;
    for (ScreenRect* r = this; r;) {
        Transform* p = r->parent();
        // Keeps overwriting with higher finds, so one refresh from the topmost stale rectangle
        // also covers the stale ones below it. The walk ends at the first parent that is not a
        // rectangle.
        if (!r->laidOutOnce_ || p != r->placement_.laidOutUnder) stale = r;
        r = p ? of(*p) : nullptr;
    }
    if (!stale) return false;
    stale->refresh();
    return true;
}

bool ScreenRect::containsScreenPoint(glm::vec2 screen) const
{
    // Borrows the rectangle's own world depth for the point, then tests in local space, where
    // rotation and scale are already undone.
    const glm::vec3 local = inverseTransformPoint(glm::vec3(screen, position().z));
    const glm::vec2 min = rectMin();
    const glm::vec2 max = min + size();
    // A negative size swaps the corners: -20 with a centred pivot gives min 10 and max -10, so
    // both are sorted first.
    return local.x >= std::min(min.x, max.x) && local.x <= std::max(min.x, max.x) &&
           local.y >= std::min(min.y, max.y) && local.y <= std::max(min.y, max.y);
}

glm::vec2 ScreenRect::screenPointAt(glm::vec2 fraction) const
{
    const glm::vec2 local = rectMin() + size() * fraction;
    return glm::vec2(transformPoint(glm::vec3(local, 0.0f)));
}

glm::vec2 ScreenRect::screenCenter() const { return screenPointAt(glm::vec2(0.5f)); }

glm::vec2 ScreenRect::screenSize() const
{
    const glm::vec3 s = lossyScale();
    // The sign of a mirrored scale is dropped: 100 units at scale -2 are 200 pixels.
    return size() * glm::vec2(std::abs(s.x), std::abs(s.y));
}

float ScreenRect::screenRotationDeg() const
{
    // Reads the angle from the turned x axis, so the result lies within -180 to 180; an axis
    // pointing straight up gives 90.
    const glm::vec3 x = rotation() * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
}

void ScreenRect::describe(ClassRegistry& registry)
{
    registry.add<ScreenRect>("ScreenRect")
        .field("anchorMin", &ScreenRect::anchorMin_)
        .field("anchorMax", &ScreenRect::anchorMax_)
        .field("pivot", &ScreenRect::pivot_)
        .field("anchoredPosition", &ScreenRect::anchoredPosition_)
        .field("sizeDelta", &ScreenRect::sizeDelta_);
}

} // namespace eng
