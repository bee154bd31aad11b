#pragma once
#include <glm/vec2.hpp>

namespace eng {

// What a widget or a PointerHandler hears about one finger.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    // The Touch's fingerId for real and scripted fingers; ids from
    // UiSystem::kKeyFingerFirst up for a widget's keyboard binding.
    int fingerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom-left, y up
    glm::vec2 pressPosition{0.0f};  // where this finger went down
    bool fromKey = false;           // a keyboard binding acting as a finger on the widget's centre
};

} // namespace eng
