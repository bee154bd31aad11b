#pragma once
// Turns a UiDrawList into one vertex stream the backend draws in a single call:
// each item is a quad, rotated about its centre; rectangles and rounded
// rectangles are shaded by a distance function (smooth edges at any angle),
// sprites sample the sprite atlas and text the text atlas.
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiTextSource.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class UiBatcher {
public:
    enum Mode : int { Shape = 0, Sprite = 1, Text = 2 };
    struct Vertex {
        glm::vec2 position{0.0f};  // screen pixels, y up
        glm::vec2 uv{0.0f};
        glm::vec4 color{1.0f};
        glm::vec2 local{0.0f};     // pixels from the item's centre, unrotated
        glm::vec2 halfSize{0.0f};
        float radius = 0.0f;
        float mode = 0.0f;
        glm::vec4 clip{0.0f};      // x0, y0, x1, y1 in pixels
    };

    explicit UiBatcher(const SpriteAtlas& sprites) : sprites_(sprites) {}

    // Appends the items of `list` (back to front); call clear() once a frame.
    void add(const UiDrawList& list, UiTextSource& text);
    void clear();

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }
    // Sprite names asked for that the atlas lacks (drawn as plain rectangles).
    const std::vector<std::string>& unknownSprites() const { return unknownSprites_; }

private:
    void quad(const UiDrawItem& item, glm::vec2 center, glm::vec2 size, glm::vec4 uv, Mode mode);

    const SpriteAtlas& sprites_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<std::string> unknownSprites_;
};

} // namespace eng
