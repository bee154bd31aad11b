/*
 * Turns pointer events into a tint and a click. Down, move and up share one map of holding fingers
 * and re-apply the tint after touching it; a click only runs the bindings.
 */
#include "engine/ui/Button.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"

namespace eng {

Graphic* Button::targetGraphic() const
{
    if (Graphic* g = target_.get()) return g;
    return object().getComponent<Graphic>();
}

bool Button::over(glm::vec2 screen) const
{
    const auto* r = dynamic_cast<const ScreenRect*>(&transform());
    return r && r->containsScreenPoint(screen);
}

void Button::applyTint()
{
    // A disabled or inactive button gets the normal colour whatever the map holds.
    if (Graphic* g = targetGraphic()) g->setTint(isActiveAndEnabled() && pressedLook() ? pressedColor_ : normalColor_);
}

bool Button::pressedLook() const
{
    // One finger over is enough: with finger 1 dragged off and finger 2 still on, the button looks
    // pressed.
    for (const auto& [id, isOver] : fingers_)
        if (isOver) return true;
    return false;
}

void Button::click() { UiBinding::invokeAll(onClick_, this, "click"); }

void Button::onPointerDown(const PointerEvent& e)
{
    fingers_[e.fingerId] = over(e.position) || e.fromKey;
    applyTint();
}
void Button::onPointerMove(const PointerEvent& e)
{
    // Only fingers that went down here are tracked; adding others would make passing over look
    // like holding.
    if (auto it = fingers_.find(e.fingerId); it != fingers_.end()) it->second = over(e.position);
    applyTint();
}
void Button::onPointerUp(const PointerEvent& e)
{
    fingers_.erase(e.fingerId);
    applyTint();
}
void Button::onPointerClick(const PointerEvent&) { click(); }

void Button::describe(ClassRegistry& registry)
{
    registry.add<Button>("Button")
        .field("onClick", &Button::onClick_)
        .field("normalColor", &Button::normalColor_)
        .field("pressedColor", &Button::pressedColor_)
        .field("target", &Button::target_)
        .op("click", &Button::click);
}

} // namespace eng
