#pragma once
// The immediate-mode overlay for game code's overlay pass: a label drawn
// after everything else this frame. See OverlayLabels for the coordinates.
#include "engine/render/OverlayLabels.h"

#include <string_view>

namespace eng {

class Overlay {
public:
    static void label(glm::vec4 rect, std::string_view text, const OverlayLabels::Style& style);
    // Pixels of the screen the overlay draws on.
    static int screenWidth();
    static int screenHeight();
};

} // namespace eng
