#pragma once
// One raw pointer change, in the order it happened within the frame. The widget
// router consumes these (so a press and a release within one frame still click);
// the game reads the settled Touch list instead.
#include "engine/input/Touch.h"

namespace eng {

struct TouchEvent {
    int fingerId = 0;                    // the id the settled Touch carries
    TouchPhase phase = TouchPhase::Began; // Began, Moved, Ended or Cancelled only
    glm::vec2 position{0.0f};            // pixels, origin bottom-left, y up
};

} // namespace eng
