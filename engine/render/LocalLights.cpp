/*
 * Picks the local lights for one view: a light must pass plain value checks, then a sphere test
 * against the six clip planes, and the survivors are sorted by distance and cut to the limit.
 */
#include "engine/render/LocalLights.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool LocalLights::sphereInFrustum(const glm::mat4& viewProjection, glm::vec3 centre, float radius)
{
    const glm::mat4 t = glm::transpose(viewProjection);  // t[i] is row i
    // A point is inside where w +- x, w +- y and w +- z are all >= 0.
    const glm::vec4 planes[6] = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (const glm::vec4& p : planes) {
        const float len = glm::length(glm::vec3(p));
        if (!(len > 0.0f)) continue;  // a degenerate plane culls nothing
        // The planes are not normalised, so the radius is scaled by the normal's length instead.
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius * len) return false;
    }
    return true;
}

std::vector<const RenderFrame::Light*> LocalLights::forView(const std::vector<RenderFrame::Light>& lights,
                                                            const RenderFrame::View& view, std::size_t max)
{
    const glm::mat4 viewProjection = view.projection * view.view;
    struct Candidate {
        const RenderFrame::Light* light;
        // Negative when the camera is inside the range: a light 3 units away with range 10 has
        // reach -7 and sorts before one 8 away with range 2, whose reach is 6.
        float reach;  // distance from the camera to the light's range
    };
    std::vector<Candidate> found;
    for (const RenderFrame::Light& l : lights) {
        if (l.type == RenderFrame::Light::Type::Directional) continue;
        // The negated comparisons also reject NaN.
        if (!(l.intensity > 0.0f) || !(l.range > 0.0f) || !std::isfinite(l.range)) continue;
        if (!std::isfinite(l.position.x) || !std::isfinite(l.position.y) || !std::isfinite(l.position.z)) continue;
        if (!sphereInFrustum(viewProjection, l.position, l.range)) continue;
        found.push_back({&l, glm::distance(l.position, view.position) - l.range});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Candidate& a, const Candidate& b) { return a.reach < b.reach; });
    if (found.size() > max) found.resize(max);
    std::vector<const RenderFrame::Light*> out;
    out.reserve(found.size());
    // The pointers refer into `lights`, so they last only while that vector is left unchanged.
    for (const Candidate& c : found) out.push_back(c.light);
    return out;
}

} // namespace eng
