#pragma once
// The point and spot lights a view is lit by. The lit shader sums a fixed
// number of them at every pixel, so a light whose range stays outside the
// view is left out: a view no local light reaches then draws with the
// variant that has none.
#include "engine/render/RenderFrame.h"

#include <cstddef>
#include <vector>

namespace eng {

class LocalLights {
public:
    // The lit point and spot lights (intensity and range above 0, finite
    // position and range) whose range meets the view's frustum, nearest first
    // by the distance from the camera to their reach, at most `max`.
    static std::vector<const RenderFrame::Light*> forView(const std::vector<RenderFrame::Light>& lights,
                                                          const RenderFrame::View& view, std::size_t max);
    // Whether a sphere meets the frustum of `viewProjection` (GL clip space,
    // depth -1..1). Near a corner of the frustum it may answer true for a
    // sphere just outside, never false for one inside.
    static bool sphereInFrustum(const glm::mat4& viewProjection, glm::vec3 centre, float radius);
};

} // namespace eng
