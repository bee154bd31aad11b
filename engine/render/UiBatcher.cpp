/*
 * Flattens a UI draw list into vertices and indices for a single draw call. add() picks a texture
 * rectangle and a mode for each visible item, asking the sprite atlas or the text source, and
 * quad() appends four corners and six indices. Items keep their list order in the buffers, so
 * later ones cover earlier ones.
 */
#include "engine/render/UiBatcher.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The unknown sprite names are kept across frames, so each is recorded once however often it is
// asked for.
void UiBatcher::clear()
{
    vertices_.clear();
    indices_.clear();
}

void UiBatcher::add(const UiDrawList& list, UiTextSource& text)
{
    for (const UiDrawItem& item : list.items) {
        if (item.color.a <= 0.0f) continue;
        switch (item.kind) {
        case UiDrawItem::Kind::Rect:
        case UiDrawItem::Kind::RoundedRect:
            quad(item, item.center, item.size, glm::vec4(0.0f), Shape);
            break;
        case UiDrawItem::Kind::Sprite: {
            if (auto uv = sprites_.uvRect(item.sprite)) {
                quad(item, item.center, item.size, *uv, Sprite);
            } else {
                if (std::find(unknownSprites_.begin(), unknownSprites_.end(), item.sprite) ==
                    unknownSprites_.end())
                    unknownSprites_.push_back(item.sprite);
                quad(item, item.center, item.size, glm::vec4(0.0f), Shape);
            }
            break;
        }
        case UiDrawItem::Kind::Text: {
            std::optional<UiTextSource::Line> line = text.line(item);
            if (!line) break;
            // Horizontal alignment within the item's box, vertically centred;
            // the offset is turned with the item so rotated labels stay put.
            float dx = 0.0f;
            // The line is centred by default, so moving it by half the spare width brings it to an
            // edge: a 120 pixel line in a 200 pixel box shifts by 40.
            if (item.align < 0) dx = -(item.size.x - line->size.x) * 0.5f;
            if (item.align > 0) dx = (item.size.x - line->size.x) * 0.5f;
            const float a = glm::radians(item.rotationDeg);
            const glm::vec2 offset(std::cos(a) * dx, std::sin(a) * dx);
            // Whole pixels keep unrotated text crisp.
            glm::vec2 c = item.center + offset;
            if (item.rotationDeg == 0.0f)
                c = glm::floor(c - line->size * 0.5f + 0.5f) + line->size * 0.5f;
            quad(item, c, line->size, line->uv, Text);
            break;
        }
        }
    }
}

void UiBatcher::quad(const UiDrawItem& item, glm::vec2 center, glm::vec2 size, glm::vec4 uv, Mode mode)
{
    const glm::vec2 half = glm::abs(size) * 0.5f;
    // One pixel of margin around shapes leaves room for the smoothed edge.
    const glm::vec2 pad = mode == Shape ? half + glm::vec2(1.0f) : half;
    const float a = glm::radians(item.rotationDeg);
    const float c = std::cos(a), s = std::sin(a);
    // An all-zero clip means no clipping; the huge rectangle lets the shader treat both cases
    // alike.
    const bool noClip = item.clip == glm::vec4(0.0f);
    const glm::vec4 clip = noClip ? glm::vec4(-1e9f, -1e9f, 1e9f, 1e9f) : item.clip;
    const float radius = item.kind == UiDrawItem::Kind::RoundedRect
                             ? std::clamp(item.cornerRadius, 0.0f, std::min(half.x, half.y))
                             : 0.0f;
    // Must be taken before the corners are appended, as the indices count from the first of them.
    const auto base = std::uint32_t(vertices_.size());
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& k : corners) {
        Vertex v;
        // The padded corner lies outside halfSize, so the distance function still sees the true
        // edge within the quad.
        v.local = k * pad;
        v.position = center + glm::vec2(c * v.local.x - s * v.local.y, s * v.local.x + c * v.local.y);
        const glm::vec2 t = (k + 1.0f) * 0.5f;
        v.uv = glm::vec2(glm::mix(uv.x, uv.z, t.x), glm::mix(uv.y, uv.w, t.y));
        v.color = item.color;
        v.halfSize = half;
        v.radius = radius;
        v.mode = float(mode);
        v.clip = clip;
        vertices_.push_back(v);
    }
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace eng
