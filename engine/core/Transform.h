#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// World convention: x right, y up, z forward (left-handed). Euler angles are
// degrees (x pitch, y yaw, z roll) applied roll about z, then pitch about x,
// then yaw about y: +yaw turns +z toward +x, +pitch tilts +z downward.
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = default;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    void setLocalRotation(const glm::quat& r) { localRotation_ = glm::normalize(r); }
    void setLocalScale(const glm::vec3& s) { localScale_ = s; }
    // Degrees in [0, 360).
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const
    {
        return glm::inverse(rotation()) * world;
    }

    Transform* parent() const;
    bool isChildOf(const Transform& ancestor) const;
    size_t childCount() const;
    Transform& child(size_t i) const;

    // Euler (degrees, x pitch, y yaw, z roll) to rotation and back.
    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);

private:
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

} // namespace eng
