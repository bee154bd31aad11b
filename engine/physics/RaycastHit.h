#pragma once
#include <glm/glm.hpp>

namespace eng {

class Collider;
class RigidBody;
class Transform;

// The nearest hit of Physics::raycast. The pointers are valid during the
// frame of the query; keep a Ref to hold on to them.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;    // never null in a hit; see its isTrigger
    Transform* transform = nullptr;  // the collider's object's transform
    RigidBody* rigidBody = nullptr;  // the body it belongs to, if any
};

} // namespace eng
