#pragma once
// One finger on the screen as the game sees it in this frame.
#include <glm/vec2.hpp>

namespace eng {

enum class TouchPhase {
    Began,       // landed since the previous frame; delta is zero
    Moved,       // still down and at a new position
    Stationary,  // still down at the same position
    Ended,       // lifted since the previous frame; listed this one frame
    Cancelled,   // taken away by the system (focus lost); listed this one frame
};

struct Touch {
    // Small non-negative number, the lowest free one when the finger landed,
    // stable while it stays down (the way phones number fingers). Never -1.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};       // pixels, origin bottom-left, y up
    glm::vec2 deltaPosition{0.0f};  // pixels moved since the previous frame
};

} // namespace eng
