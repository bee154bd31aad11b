#include "engine/ui/ScreenRect.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"

#include <cmath>

namespace eng {

namespace {

const ScreenRect* parentRect(const Transform& t)
{
    return dynamic_cast<const ScreenRect*>(t.parent());
}

} // namespace

const glm::vec2& ScreenRect::anchoredPosition() const
{
    adoptDirectMove();
    return anchoredPosition_;
}

void ScreenRect::adoptDirectMove() const
{
    if (!laidOutOnce_) return;
    const glm::vec2 now(localPosition());
    if (now != laidOut_) {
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
    const glm::vec2 parentSize = p ? p->size() : glm::vec2(0.0f);
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

void ScreenRect::layoutSelf()
{
    adoptDirectMove();
    glm::vec2 ref(0.0f);
    if (const ScreenRect* p = parentRect(*this)) {
        const glm::vec2 ps = p->size();
        ref = p->rectMin() + ps * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    }
    anchorRef_ = ref;
    laidOut_ = ref + anchoredPosition_;
    laidOutOnce_ = true;
    setLocalPosition(glm::vec3(laidOut_, localPosition().z));
}

// The size or the anchoring changed: for whoever watches this rectangle or one
// below it, that is a move like any other.
void ScreenRect::shapeChanged() { moved(); }

void ScreenRect::refresh()
{
    layoutSelf();
    for (const auto& child : object().children())
        if (auto* r = dynamic_cast<ScreenRect*>(&child->transform())) r->refresh();
}

bool ScreenRect::containsScreenPoint(glm::vec2 screen) const
{
    const glm::vec3 local = inverseTransformPoint(glm::vec3(screen, position().z));
    const glm::vec2 min = rectMin();
    const glm::vec2 max = min + size();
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
    return size() * glm::vec2(std::abs(s.x), std::abs(s.y));
}

float ScreenRect::screenRotationDeg() const
{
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
