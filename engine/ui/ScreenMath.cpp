/*
 * Projects world points to pixels and back with a view-projection matrix; the two are inverses
 * when given the matching depth.
 */
#include "engine/ui/ScreenMath.h"

#include <cmath>

namespace eng {

glm::vec3 ScreenMath::worldToScreen(const glm::mat4& viewProjection, const glm::vec3& world, glm::ivec2 screen)
{
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    const float w = clip.w;
    // On the camera plane w is zero; using 0 instead of dividing puts the point at the screen
    // centre with finite coordinates.
    const float inv = std::abs(w) > 1e-12f ? 1.0f / w : 0.0f;
    const glm::vec2 ndc(clip.x * inv, clip.y * inv);
    return {(ndc.x * 0.5f + 0.5f) * float(screen.x), (ndc.y * 0.5f + 0.5f) * float(screen.y), w};
}

glm::vec3 ScreenMath::screenToWorld(const glm::mat4& viewProjection, glm::vec2 pixel, float ndcDepth,
                                    glm::ivec2 screen)
{
    const glm::vec4 ndc(pixel.x / float(screen.x) * 2.0f - 1.0f, pixel.y / float(screen.y) * 2.0f - 1.0f, ndcDepth,
                        1.0f);
    const glm::vec4 world = glm::inverse(viewProjection) * ndc;
    // The inverse yields homogeneous coordinates, so dividing by w recovers the point.
    return glm::vec3(world) / world.w;
}

} // namespace eng
