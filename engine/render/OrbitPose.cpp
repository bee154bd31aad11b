/*
 * Turns an orbit rig's settings into a camera pose: compute takes a height and radius from blend,
 * steps back from the follow point against the heading, rises by the height and turns toward the
 * look-at point.
 */
#include "engine/render/OrbitPose.h"

#include "engine/render/ViewMath.h"

#include <algorithm>
#include <cmath>

namespace eng {

OrbitPose::Orbit OrbitPose::blend(const Input& in)
{
    const float v = std::isfinite(in.vertical) ? std::clamp(in.vertical, 0.0f, 1.0f) : 0.5f;
    const Orbit& a = v < 0.5f ? in.bottom : in.middle;
    const Orbit& b = v < 0.5f ? in.middle : in.top;
    // Stretches either half of the range to 0..1: v = 0.75 gives t = 0.5, halfway from middle to
    // top.
    const float t = v < 0.5f ? v * 2.0f : (v - 0.5f) * 2.0f;
    return {a.height + (b.height - a.height) * t, a.radius + (b.radius - a.radius) * t};
}

OrbitPose::Pose OrbitPose::compute(const Input& in)
{
    const Orbit o = blend(in);
    const float h = glm::radians(std::isfinite(in.headingDeg) ? in.headingDeg : 0.0f);
    const glm::vec3 heading(std::sin(h), 0.0f, std::cos(h));
    Pose p;
    p.position = in.follow - heading * o.radius + glm::vec3(0.0f, o.height, 0.0f);
    const glm::vec3 toTarget = in.lookAt - p.position;
    // A look-at point that coincides with the camera gives no direction, so the heading serves
    // instead.
    p.rotation = glm::length(toTarget) > 1e-5f ? ViewMath::lookRotation(toTarget)
                                               : ViewMath::lookRotation(heading);
    return p;
}

} // namespace eng
