/*
 * Builds the camera's view, projection and rotation values and projects world points to the
 * screen. The functions keep no state; worldToScreen() expects the product of perspective() and
 * view(), in that order.
 */
#include "engine/render/ViewMath.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

glm::mat4 ViewMath::view(glm::vec3 position, glm::quat rotation)
{
    // Camera space = the camera's local space: its basis is the rotation's.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(world);
}

glm::mat4 ViewMath::perspective(float fovYDeg, float aspect, float nearPlane, float farPlane)
{
    // Out-of-range input is pulled to usable values, so the matrix never divides by zero; the far
    // plane always ends up beyond the near one.
    fovYDeg = std::clamp(fovYDeg, 1.0f, 179.0f);
    aspect = aspect > 1e-6f ? aspect : 1.0f;
    nearPlane = std::max(nearPlane, 1e-4f);
    farPlane = std::max(farPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(fovYDeg), aspect, nearPlane, farPlane);
}

std::optional<glm::vec3> ViewMath::worldToScreen(const glm::mat4& viewProjection, glm::vec3 world,
                                                 glm::vec2 screenSize)
{
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // With this projection w is the depth along the camera's forward axis, so zero or less cannot
    // be divided by. Points off the sides of the screen still give a result.
    if (clip.w <= 1e-6f) return std::nullopt;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return glm::vec3((ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, clip.w);
}

glm::quat ViewMath::lookRotation(glm::vec3 d)
{
    const float len = glm::length(d);
    if (len < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    d /= len;
    const float yaw = std::atan2(d.x, d.z);
    // A positive turn about x tips +z downward, hence the minus: looking straight up gives a pitch
    // of -90 degrees.
    const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f));
    return glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}

glm::quat ViewMath::fromEuler(float pitchDeg, float yawDeg, float rollDeg)
{
    return glm::angleAxis(glm::radians(yawDeg), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitchDeg), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(rollDeg), glm::vec3(0, 0, 1));
}

} // namespace eng
