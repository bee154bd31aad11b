#pragma once
// An on/off widget; a click flips it. Decision: setting isOn from code raises
// the notifications just as a click does (like the slider), but only when the
// state changes; setIsOnWithoutNotify is the silent setter. Bindings:
// onValueChanged on every change, onTurnedOn / onTurnedOff for one direction
// only, so a scene can bind "this toggle came on" without caring who set it.
// Draws its box (color) and, while on, an inner mark (markColor); when `mark`
// names an object, that object is shown exactly while on instead.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBinding.h"

#include <vector>

namespace eng {

class SceneObject;

class Toggle : public Graphic, public PointerHandler {
public:
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    std::vector<UiBinding>& onValueChanged() { return onValueChanged_; }
    std::vector<UiBinding>& onTurnedOn() { return onTurnedOn_; }
    std::vector<UiBinding>& onTurnedOff() { return onTurnedOff_; }

    void onPointerClick(const PointerEvent&) override { setIsOn(!isOn_); }

    void draw(UiDrawList& list, const ScreenRect& rect) const override;
    static void describe(ClassRegistry& registry);

protected:
    void onEnable() override
    {
        Graphic::onEnable();
        showMark();
    }

private:
    void showMark();

    bool isOn_ = false;
    glm::vec4 markColor_{0.1f, 0.1f, 0.1f, 1.0f};
    Ref<SceneObject> mark_;
    std::vector<UiBinding> onValueChanged_;
    std::vector<UiBinding> onTurnedOn_;
    std::vector<UiBinding> onTurnedOff_;
};

} // namespace eng
