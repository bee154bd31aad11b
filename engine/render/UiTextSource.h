#pragma once
// Where the UI batcher gets rendered text lines: the GL backend rasterises a
// line once (SDL2_ttf) into its text atlas and answers with the line's place
// there; tests and benchmarks use a stand-in.
#include "engine/ui/UiDrawList.h"

#include <glm/glm.hpp>

#include <optional>

namespace eng {

class UiTextSource {
public:
    struct Line {
        glm::vec4 uv{0.0f};    // u0, v0, u1, v1 in the text atlas; v0 is the line's bottom
        glm::vec2 size{0.0f};  // pixels
    };
    virtual ~UiTextSource() = default;
    // The line for a text item (its text, font size, weight, direction);
    // nullopt when it cannot be drawn (empty text, no font).
    virtual std::optional<Line> line(const UiDrawItem& item) = 0;
};

} // namespace eng
