#pragma once
// The immediate-mode overlay: labels requested during the overlay pass are
// kept for this frame only and drawn after everything else. Rectangles are
// in overlay coordinates: pixels from the top-left corner of the screen, y
// down (what overlay code computes from the screen size); the draw list it
// produces is in the renderer's y-up pixels.
#include "engine/ui/UiDrawList.h"

#include <glm/glm.hpp>

#include <string_view>

namespace eng {

class OverlayLabels {
public:
    enum class Anchor {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight,
    };
    struct Style {
        Anchor anchor = Anchor::UpperLeft;
        int fontSize = 0;              // pixels; 0 or less uses kDefaultFontSize
        glm::vec4 color{1.0f};         // display RGBA in [0, 1]
        bool bold = false;
    };
    static constexpr int kDefaultFontSize = 14;
    // Line height of the DejaVu fonts per pixel of font size (ascent + descent).
    static constexpr float kLineHeight = 1.164f;

    void setScreenSize(glm::vec2 size) { screen_ = size; }
    glm::vec2 screenSize() const { return screen_; }

    // One text line in `rect` (x, y from the top-left, width, height). The
    // anchor places the line inside the rectangle; a line taller than the
    // rectangle overflows away from the anchored edge, like a label.
    void label(glm::vec4 rect, std::string_view text, const Style& style);

    const UiDrawList& drawList() const { return list_; }
    void clear() { list_.clear(); }

private:
    glm::vec2 screen_{1280.0f, 720.0f};
    UiDrawList list_;
};

} // namespace eng
