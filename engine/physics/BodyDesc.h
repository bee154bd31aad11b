#pragma once
// A body: solid shapes make one compound; trigger shapes follow it. A body with
// isStatic never moves (colliders without a rigid body).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <optional>

namespace eng {

struct BodyDesc {
    bool isStatic = false;
    bool kinematic = false;   // moved only by setPose; pushes dynamic bodies
    float mass = 1.0f;        // kg, > 0 for dynamic bodies
    float drag = 0.0f;        // 1/s: linear velocity decays as exp(-drag * t)
    float angularDrag = 0.05f;  // 1/s, same law for the angular velocity
    // In the body frame; default: the volume-weighted centre of the solid shapes.
    std::optional<glm::vec3> centerOfMass;
    glm::vec3 position{0.0f};  // world pose of the body frame
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t user = 0;
};

} // namespace eng
