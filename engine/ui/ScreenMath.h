#pragma once
// Conversions between the world and the screen for a camera, kept free of the
// renderer: the Camera passes its view-projection matrix (GL clip conventions,
// depth -1..1) and the screen size.
#include <glm/glm.hpp>

#include <optional>

namespace eng {

class ScreenMath {
public:
    // Pixels (origin bottom-left, y up) in x, y; z is the distance along the
    // view direction (clip w): negative behind the camera, where x, y mirror.
    static glm::vec3 worldToScreen(const glm::mat4& viewProjection, const glm::vec3& world, glm::ivec2 screen);
    // The world point at pixel (x, y) and normalised depth in [-1, 1] (near to far).
    static glm::vec3 screenToWorld(const glm::mat4& viewProjection, glm::vec2 pixel, float ndcDepth,
                                   glm::ivec2 screen);
};

} // namespace eng
