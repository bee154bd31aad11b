#pragma once
// Binds its widget's pointer events to operations from scene data: onDown when
// a finger presses it, onUp when that finger lifts (wherever it lifts, and on
// a cancel), onClick when it lifts over it. Disabled, it hears nothing.
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBinding.h"

#include <vector>

namespace eng {

class ClassRegistry;

class PointerEvents : public Behaviour, public PointerHandler {
public:
    std::vector<UiBinding>& onDown() { return onDown_; }
    std::vector<UiBinding>& onUp() { return onUp_; }
    std::vector<UiBinding>& onClick() { return onClick_; }

    void onPointerDown(const PointerEvent&) override { UiBinding::invokeAll(onDown_, this, "pointer down"); }
    void onPointerUp(const PointerEvent&) override { UiBinding::invokeAll(onUp_, this, "pointer up"); }
    void onPointerClick(const PointerEvent&) override { UiBinding::invokeAll(onClick_, this, "click"); }

    static void describe(ClassRegistry& registry);

private:
    std::vector<UiBinding> onDown_;
    std::vector<UiBinding> onUp_;
    std::vector<UiBinding> onClick_;
};

} // namespace eng
