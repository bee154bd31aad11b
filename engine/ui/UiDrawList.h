#pragma once
// What the widget layer asks the renderer to draw this frame, in back-to-front
// order. Built headless by engine/ui (and by other screen-space producers such
// as the test ad network); consumed by the GL backend. Pixels, y up, origin at
// the bottom-left of the window.
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace eng {

struct UiDrawItem {
    enum class Kind { Rect, RoundedRect, Sprite, Text };
    Kind kind = Kind::Rect;
    glm::vec2 center{0.0f};       // screen pixels
    glm::vec2 size{0.0f};         // screen pixels, before rotation
    float rotationDeg = 0.0f;     // counter-clockwise on screen, about the centre
    glm::vec4 color{1.0f};        // display (sRGB) RGBA in [0, 1]
    float cornerRadius = 0.0f;    // pixels, RoundedRect only
    std::string sprite;           // Sprite: a name the renderer knows (e.g. "wheel", "arrow")
    // Text only:
    std::string text;             // UTF-8
    float fontSize = 24.0f;       // pixels
    bool bold = false;
    bool rightToLeft = false;     // lay out and align right to left, shaped where needed
    int align = 0;                // -1 left, 0 centre, 1 right (within size)
    glm::vec4 clip{0.0f};         // x0, y0, x1, y1; all zero = no clip
};

struct UiDrawList {
    std::vector<UiDrawItem> items;
    void clear() { items.clear(); }
};

} // namespace eng
