#pragma once
// The built-in widget sprites, drawn procedurally into one coverage image
// (one byte a pixel, 255 = inside; the colour comes from the widget). Rows run
// bottom to top, matching y-up screen space and GL texture coordinates.
// Names: wheel (steering wheel), arrow-left, arrow-right, arrow-up,
// arrow-down, pedal, brake, circle, ring, check, knob.
#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SpriteAtlas {
public:
    static constexpr int kCell = 128;    // pixels a sprite
    static constexpr int kColumns = 4;

    SpriteAtlas();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Texture rectangle (u0, v0, u1, v1) of a sprite, or nullopt for an unknown name.
    std::optional<glm::vec4> uvRect(std::string_view name) const;
    // Coverage in [0, 1] at a point of a sprite, local coordinates in [0, 1]^2
    // with y up; 0 for an unknown name.
    float coverage(std::string_view name, glm::vec2 local) const;

    static const std::vector<std::string>& names();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace eng
