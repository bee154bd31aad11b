#pragma once
#include "engine/input/Key.h"

namespace eng {

// A key going down or up, in the order it happened within the frame. Repeats
// of a held key are not events.
struct KeyEvent {
    Key key = Key::None;
    bool down = false;
};

} // namespace eng
