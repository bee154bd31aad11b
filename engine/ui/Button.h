#pragma once
// A pressable widget: its target graphic is tinted pressedColor while a finger
// holds it and is over it (normalColor otherwise), and a click (release over
// it) runs the onClick bindings. Pointer down/up bindings belong to
// PointerEvents; a game component can also implement PointerHandler.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBinding.h"

#include <glm/vec4.hpp>

#include <map>
#include <vector>

namespace eng {

class ClassRegistry;
class Graphic;

class Button : public Behaviour, public PointerHandler {
public:
    std::vector<UiBinding>& onClick() { return onClick_; }
    const glm::vec4& normalColor() const { return normalColor_; }
    void setNormalColor(const glm::vec4& c)
    {
        normalColor_ = c;
        applyTint();
    }
    const glm::vec4& pressedColor() const { return pressedColor_; }
    void setPressedColor(const glm::vec4& c)
    {
        pressedColor_ = c;
        applyTint();
    }
    // The graphic it tints: `target` from scene data, else the first graphic on its object.
    Graphic* targetGraphic() const;
    // A finger holds it and is over it now.
    bool pressedLook() const;
    // Runs the onClick bindings as a click does.
    void click();

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerMove(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;

    static void describe(ClassRegistry& registry);

protected:
    void onEnable() override { applyTint(); }
    void onDisable() override
    {
        fingers_.clear();
        applyTint();
    }

private:
    // Puts the pressed or the normal colour on the target graphic.
    void applyTint();
    bool over(glm::vec2 screen) const;

    std::vector<UiBinding> onClick_;
    glm::vec4 normalColor_{1.0f};
    glm::vec4 pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
    Ref<Graphic> target_;
    std::map<int, bool> fingers_;  // finger id -> over the button
};

} // namespace eng
