/*
 * Turns presses and drags along a rectangle into a number and draws that number as a track, a fill
 * and a handle. A pointer position goes through valueAt, which maps it to the range, then
 * setValue, which constrains it, stores it and runs the bindings if it differs. Drawing goes the
 * other way, from the stored value through normalizedValue to points on the rectangle. valueAt and
 * draw each apply the direction themselves, so the two have to agree.
 */
#include "engine/ui/Slider.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/ScreenRect.h"

#include <algorithm>
#include <cmath>

namespace eng {

Slider::Slider() { color_ = glm::vec4(0.2f, 0.2f, 0.2f, 1.0f); }

// minValue_ may be above maxValue_, so the ends are sorted before std::clamp, which requires low
// <= high. NaN passes through both clamp and round, and is replaced by the low end here.
float Slider::constrain(float v) const
{
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return std::isnan(v) ? lo : v;
}

void Slider::setValueWithoutNotify(float v) { set(value_, constrain(v)); }

void Slider::setValue(float v)
{
    const float next = constrain(v);
    // Compared after constraining: a whole-number slider at 3 that is dragged to 3.4 gets 3 again
    // and runs no binding.
    if (next == value_) return;
    value_ = next;
    changed();
    UiBinding::invokeAll(onValueChanged_, this, "slider value changed");
}

void Slider::setRange(float min, float max)
{
    minValue_ = min;
    maxValue_ = max;
    // Needed even if the value stays put, since the handle's place depends on the range too.
    // Setting the value to itself then re-clamps it: 8 in 0..10 becomes 5 under setRange(0, 5),
    // and the bindings run.
    changed();
    setValue(value_);
}

void Slider::setWholeNumbers(bool on)
{
    wholeNumbers_ = on;
    changed();
    setValue(value_);
}

float Slider::normalizedValue() const
{
    const float span = maxValue_ - minValue_;
    // Also right for a reversed range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return span == 0.0f ? 0.0f : std::clamp((value_ - minValue_) / span, 0.0f, 1.0f);
}

float Slider::valueAt(glm::vec2 screen) const
{
    const ScreenRect* r = rect();
    // Without a rectangle the present value is returned, which setValue then ignores.
    if (!r) return value_;
    const glm::vec3 local = r->inverseTransformPoint(glm::vec3(screen, r->position().z));
    const glm::vec2 size = r->size();
    const glm::vec2 min = r->rectMin();
    const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    const float extent = vertical ? size.y : size.x;
    float t = extent == 0.0f ? 0.0f : ((vertical ? local.y - min.y : local.x - min.x) / extent);
    t = std::clamp(t, 0.0f, 1.0f);
    // Mirrors the fraction for the two directions that start at the far edge: a finger at 0.25 of
    // the width reads 0.75 under RightToLeft.
    if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) t = 1.0f - t;
    return minValue_ + (maxValue_ - minValue_) * t;
}

void Slider::draw(UiDrawList& list, const ScreenRect& rect) const
{
    list.items.push_back(baseItem(rect, color_));
    const float t = normalizedValue();
    // The low end and the value's point along the track, as fractions of the rectangle.
    glm::vec2 from(0.0f, 0.5f), to(t, 0.5f);
    switch (direction_) {
    case SliderDirection::LeftToRight: break;
    case SliderDirection::RightToLeft: from = {1.0f, 0.5f}; to = {1.0f - t, 0.5f}; break;
    case SliderDirection::BottomToTop: from = {0.5f, 0.0f}; to = {0.5f, t}; break;
    case SliderDirection::TopToBottom: from = {0.5f, 1.0f}; to = {0.5f, 1.0f - t}; break;
    }
    const bool vertical = direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
    const glm::vec2 screenSize = rect.screenSize();
    const glm::vec2 a = rect.screenPointAt(from), b = rect.screenPointAt(to);
    if (t > 0.0f) {
        UiDrawItem fill = baseItem(rect, fillColor_);
        // At t = 0.25 under RightToLeft the fill runs from x = 1 to 0.75 and is centred on 0.875.
        fill.center = (a + b) * 0.5f;
        const float len = glm::length(b - a);
        fill.size = vertical ? glm::vec2(screenSize.x, len) : glm::vec2(len, screenSize.y);
        list.items.push_back(std::move(fill));
    }
    UiDrawItem handle = baseItem(rect, handleColor_);
    const float scale = std::abs(rect.lossyScale().y);
    const float side = handleSize_ > 0.0f ? handleSize_ * scale : std::min(screenSize.x, screenSize.y);
    handle.center = b;
    handle.size = glm::vec2(side);
    handle.kind = UiDrawItem::Kind::RoundedRect;
    handle.cornerRadius = side * 0.25f;
    list.items.push_back(std::move(handle));
}

void Slider::describe(ClassRegistry& registry)
{
    registry.add<Slider>("Slider")
        .inherits<Graphic>()
        .field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction_)
        .field("fillColor", &Slider::fillColor_)
        .field("handleColor", &Slider::handleColor_)
        .field("handleSize", &Slider::handleSize_)
        .field("onValueChanged", &Slider::onValueChanged_);
}

} // namespace eng
