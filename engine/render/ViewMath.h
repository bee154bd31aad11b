#pragma once
// Camera matrices for the left-handed world (x right, y up, z forward): a
// camera looks along its +z with +x to the right of the picture and +y up.
// Clip space is GL's (depth -1..1).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>

namespace eng {

class ViewMath {
public:
    // World to camera space for a camera at `position` turned by `rotation`.
    static glm::mat4 view(glm::vec3 position, glm::quat rotation);
    // Vertical field of view in degrees; aspect = width / height.
    static glm::mat4 perspective(float fovYDeg, float aspect, float nearPlane, float farPlane);
    // Screen pixels (origin bottom-left, y up) and depth in camera space of a
    // world point; nullopt when it lies behind the camera.
    static std::optional<glm::vec3> worldToScreen(const glm::mat4& viewProjection, glm::vec3 world,
                                                  glm::vec2 screenSize);
    // Rotation whose forward (+z) points along `direction` with y up; yaw and
    // pitch only. A zero direction gives the identity.
    static glm::quat lookRotation(glm::vec3 direction);
    // Euler angles in degrees (pitch about x, yaw about y, roll about z),
    // applied roll, then pitch, then yaw.
    static glm::quat fromEuler(float pitchDeg, float yawDeg, float rollDeg);
};

} // namespace eng
