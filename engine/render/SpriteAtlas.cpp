/*
 * Draws the built-in widget sprites from mathematical inside tests into one grid image and finds
 * them again by name. A static table pairs each name with its test, and the place in that table
 * decides both the cell a sprite gets and its place in names(). The constructor samples every test
 * once into pixels_; after that uvRect() turns a name into texture coordinates, and coverage()
 * goes through that same rectangle to read the pixels on the CPU.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng {

namespace {

using Shape = std::function<bool(glm::vec2)>;  // point in [-1, 1]^2, y up

// Projects p onto the line through a and b and clamps the foot to the segment, so beyond an end
// the distance is to that end point. a and b must differ, or the division is 0/0.
float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// Signed distance to the box shrunk by the radius, less the radius. With half (0.58, 0.95) and
// radius 0.22, the corner point itself gives q = (0.22, 0.22), length 0.31, and so falls outside.
bool inRoundedRect(glm::vec2 p, glm::vec2 half, float radius)
{
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius <= 0.0f;
}

// Compares on which side of each edge p lies; mixed signs mean outside. Either winding works, and
// a point on an edge counts as inside because a zero sets neither flag.
bool inTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c)
{
    auto side = [](glm::vec2 p0, glm::vec2 p1, glm::vec2 q) {
        return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
    };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// The shaft runs on to x = 0.2, past the head's base at 0.1, so the two parts overlap without a
// seam.
bool arrowRight(glm::vec2 p)
{
    return inTriangle(p, {0.92f, 0.0f}, {0.1f, 0.78f}, {0.1f, -0.78f}) ||
           (p.x > -0.85f && p.x < 0.2f && std::abs(p.y) < 0.28f);
}

// Five horizontal bars, 0.36 of the half height apart: for 0.95 they sit at y = 0, ±0.342 and
// ±0.684. They stop 0.18 short of the sides.
bool pedalGrooves(glm::vec2 p, float halfWidth, float halfHeight)
{
    for (int k = -2; k <= 2; ++k) {
        const float y = float(k) * halfHeight * 0.36f;
        if (std::abs(p.y - y) < 0.045f && std::abs(p.x) < halfWidth - 0.18f) return true;
    }
    return false;
}

struct Entry {
    const char* name;
    Shape shape;
};

// The index here is the cell number, so reordering moves sprites within the image; new ones go at
// the end to leave the others in place.
const std::vector<Entry>& entries()
{
    static const std::vector<Entry> list{
        {"wheel",
         [](glm::vec2 p) {
             const float r = glm::length(p);
             if (r > 0.74f && r < 0.97f) return true;   // rim
             if (r < 0.24f) return true;                // hub
             if (r > 0.97f) return false;
             // Spokes to the left, right and bottom (y up), so turning shows.
             if (std::abs(p.y) < 0.09f) return true;
             if (p.y < 0.0f && std::abs(p.x) < 0.09f) return true;
             return false;
         }},
        {"arrow-left", [](glm::vec2 p) { return arrowRight({-p.x, p.y}); }},
        {"arrow-right", [](glm::vec2 p) { return arrowRight(p); }},
        {"arrow-up", [](glm::vec2 p) { return arrowRight({p.y, -p.x}); }},
        {"arrow-down", [](glm::vec2 p) { return arrowRight({-p.y, p.x}); }},
        {"pedal",
         [](glm::vec2 p) {
             return inRoundedRect(p, {0.58f, 0.95f}, 0.22f) && !pedalGrooves(p, 0.58f, 0.95f);
         }},
        {"brake",
         [](glm::vec2 p) {
             return inRoundedRect(p, {0.92f, 0.62f}, 0.2f) && !pedalGrooves(p, 0.92f, 0.62f);
         }},
        {"circle", [](glm::vec2 p) { return glm::length(p) < 0.97f; }},
        {"ring",
         [](glm::vec2 p) {
             const float r = glm::length(p);
             return r < 0.97f && r > 0.74f;
         }},
        {"check",
         [](glm::vec2 p) {
             // Both strokes share the point (-0.22, -0.5), which gives the corner a round join.
             return segmentDistance(p, {-0.7f, 0.02f}, {-0.22f, -0.5f}) < 0.14f ||
                    segmentDistance(p, {-0.22f, -0.5f}, {0.74f, 0.62f}) < 0.14f;
         }},
        {"knob",
         [](glm::vec2 p) {
             const float r = glm::length(p);
             return r < 0.97f && !(r > 0.62f && r < 0.72f);
         }},
    };
    return list;
}

} // namespace

const std::vector<std::string>& SpriteAtlas::names()
{
    static const std::vector<std::string> list = [] {
        std::vector<std::string> n;
        for (const Entry& e : entries()) n.emplace_back(e.name);
        return n;
    }();
    return list;
}

SpriteAtlas::SpriteAtlas()
{
    const int count = int(entries().size());
    // Rounds up so a part-filled last row still gets its cells: 11 sprites in 4 columns need 3
    // rows, an image of 512 by 384.
    const int rows = (count + kColumns - 1) / kColumns;
    width_ = kCell * kColumns;
    height_ = kCell * rows;
    pixels_.assign(size_t(width_) * size_t(height_), 0);
    constexpr int kSub = 4;  // supersamples per axis, for smooth edges
    for (int s = 0; s < count; ++s) {
        const Shape& shape = entries()[size_t(s)].shape;
        const int cx = (s % kColumns) * kCell, cy = (s / kColumns) * kCell;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                int inside = 0;
                for (int sy = 0; sy < kSub; ++sy)
                    for (int sx = 0; sx < kSub; ++sx) {
                        // Samples sit at the centres of a 4 by 4 grid in the pixel, mapped to [-1,
                        // 1]. Row 0 maps to y near -1, which puts the bottom of the shape first.
                        const glm::vec2 p((float(x) + (float(sx) + 0.5f) / kSub) / kCell * 2.0f - 1.0f,
                                          (float(y) + (float(sy) + 0.5f) / kSub) / kCell * 2.0f - 1.0f);
                        inside += shape(p) ? 1 : 0;
                    }
                // The count of hits out of 16 becomes the byte: 8 hits give 127, all 16 give 255.
                pixels_[size_t(cy + y) * size_t(width_) + size_t(cx + x)] =
                    std::uint8_t(inside * 255 / (kSub * kSub));
            }
        }
    }
}

std::optional<glm::vec4> SpriteAtlas::uvRect(std::string_view name) const
{
    const auto& list = entries();
    for (size_t s = 0; s < list.size(); ++s) {
        if (name != list[s].name) continue;
        const float x0 = float((int(s) % kColumns) * kCell), y0 = float((int(s) / kColumns) * kCell);
        // Half a texel inset keeps bilinear filtering inside the cell.
        return glm::vec4((x0 + 0.5f) / float(width_), (y0 + 0.5f) / float(height_),
                         (x0 + kCell - 0.5f) / float(width_), (y0 + kCell - 0.5f) / float(height_));
    }
    return std::nullopt;
}

float SpriteAtlas::coverage(std::string_view name, glm::vec2 local) const
{
    const std::optional<glm::vec4> uv = uvRect(name);
    if (!uv) return 0.0f;
    const float u = glm::mix(uv->x, uv->z, std::clamp(local.x, 0.0f, 1.0f));
    const float v = glm::mix(uv->y, uv->w, std::clamp(local.y, 0.0f, 1.0f));
    // Reads the nearest pixel without filtering. At local.x = 1 the inset puts u at 127.5 pixels
    // into the cell, so the read stays on its last column, 127.
    const int x = std::clamp(int(u * float(width_)), 0, width_ - 1);
    const int y = std::clamp(int(v * float(height_)), 0, height_ - 1);
    return float(pixels_[size_t(y) * size_t(width_) + size_t(x)]) / 255.0f;
}

} // namespace eng
