/*
 * Keeps an on/off state, shows it as a drawn mark or as another object's active flag, and runs
 * bindings when it flips. Clicks and code both go through setIsOn, which uses the silent setter
 * first, so bindings already see the new state and mark.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScreenRect.h"

namespace eng {

void Toggle::showMark()
{
    if (SceneObject* m = mark_.get()) m->setActive(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on)
{
    set(isOn_, on);
    showMark();
}

void Toggle::setIsOn(bool on)
{
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    UiBinding::invokeAll(onValueChanged_, this, "toggle value changed");
    // Chosen by the argument, not isOn_, because a binding run just before may have flipped the
    // toggle again.
    UiBinding::invokeAll(on ? onTurnedOn_ : onTurnedOff_, this, on ? "toggle turned on" : "toggle turned off");
}

void Toggle::draw(UiDrawList& list, const ScreenRect& rect) const
{
    list.items.push_back(baseItem(rect, color_));
    // A mark object that exists replaces the drawn one.
    if (!isOn_ || mark_.get()) return;
    UiDrawItem markItem = baseItem(rect, markColor_);
    markItem.size *= 0.6f;
    list.items.push_back(std::move(markItem));
}

void Toggle::describe(ClassRegistry& registry)
{
    registry.add<Toggle>("Toggle")
        .inherits<Graphic>()
        .field("isOn", &Toggle::isOn_)
        .field("markColor", &Toggle::markColor_)
        .field("mark", &Toggle::mark_)
        .field("onValueChanged", &Toggle::onValueChanged_)
        .field("onTurnedOn", &Toggle::onTurnedOn_)
        .field("onTurnedOff", &Toggle::onTurnedOff_);
}

} // namespace eng
