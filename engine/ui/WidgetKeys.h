#pragma once
// Keys that press the widget on this object as a finger of their own would:
// key down is a finger down on the widget's centre, key up lifts it (a click
// when it is still over the widget), through the same routing as touches. So
// on a desktop the pedal can be held with Up while the mouse turns the wheel.
// Each key is its own finger; the press is dropped when another widget covers
// the centre, or when routing is off (no EventSystem). On an object that draws
// no hit target the keys are a binding of their own: they press its handlers
// while no widget covers its centre, whatever else is shown or hidden.
//   {"class": "WidgetKeys", "keys": ["Up", "W"]}
#include "engine/core/Behaviour.h"
#include "engine/input/Key.h"

#include <vector>

namespace eng {

class ClassRegistry;

class WidgetKeys : public Behaviour {
public:
    const std::vector<Key>& keys() const { return keys_; }
    void setKeys(std::vector<Key> k) { keys_ = std::move(k); }
    static void describe(ClassRegistry& registry);

protected:
    void onEnable() override;

private:
    std::vector<Key> keys_;
};

} // namespace eng
