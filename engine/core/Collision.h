#pragma once
// What a behaviour learns when its body starts touching another object.
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace eng {

class SceneObject;
class Collider;

struct Collision {
    Ref<SceneObject> other;        // the object of the other collider
    Ref<Collider> otherCollider;   // the other collider itself
    Ref<Collider> collider;        // our own collider that touched
    glm::vec3 point{0.0f};         // a contact point, world space
    glm::vec3 normal{0.0f};        // from the other object toward us
    glm::vec3 relativeVelocity{0.0f};
};

} // namespace eng
