#pragma once
// A value between minValue and maxValue set by dragging along the rectangle
// (a press jumps to the finger, then the value follows it until release).
// wholeNumbers rounds to integers, so a 0..1 slider reads exactly 0 or 1.
// onValueChanged runs whenever the value changes: from the finger AND from
// setValue in code; setting the value it already has runs nothing;
// setValueWithoutNotify is the silent setter.
// Draws its track (color), the fill from the low end to the value (fillColor)
// and a square handle (handleColor, handleSize reference pixels; 0: the
// rectangle's short side).
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/SliderDirection.h"
#include "engine/ui/UiBinding.h"

#include <vector>

namespace eng {

class Slider : public Graphic, public PointerHandler {
public:
    Slider();

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // The value as a fraction of the range, 0 at minValue.
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue_ + (maxValue_ - minValue_) * t); }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Changing the range or wholeNumbers re-clamps the value (and notifies if it moved).
    void setRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d) { set(direction_, d); }
    std::vector<UiBinding>& onValueChanged() { return onValueChanged_; }

    // The value the slider takes for a finger at `screen`.
    float valueAt(glm::vec2 screen) const;

    void onPointerDown(const PointerEvent& e) override { setValue(valueAt(e.position)); }
    void onPointerMove(const PointerEvent& e) override { setValue(valueAt(e.position)); }

    void draw(UiDrawList& list, const ScreenRect& rect) const override;
    static void describe(ClassRegistry& registry);

protected:
    // A value from scene data outside the range is brought into it, silently.
    void onCreate() override { value_ = constrain(value_); }

private:
    float constrain(float v) const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    glm::vec4 fillColor_{0.25f, 0.6f, 1.0f, 1.0f};
    glm::vec4 handleColor_{1.0f};
    float handleSize_ = 0.0f;
    std::vector<UiBinding> onValueChanged_;
};

} // namespace eng
