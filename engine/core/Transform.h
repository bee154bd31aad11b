#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// World convention: x right, y up, z forward (left-handed). Euler angles are
// degrees (x pitch, y yaw, z roll) applied roll about z, then pitch about x,
// then yaw about y: +yaw turns +z toward +x, +pitch tilts +z downward.
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace eng {

class Transform;

// Told when a watched transform moves: its own pose or scale, or a parent's,
// changed, or it was hung under another parent. Lets a module keep still
// things still without looking at them every step.
class TransformWatcher {
public:
    virtual void transformMoved(Transform& t) = 0;

protected:
    ~TransformWatcher() = default;
};

// Who watches a transform and how many watches hang below it; a copy is not watched.
struct TransformWatches {
    struct Watch {
        TransformWatcher* watcher;
        std::uint32_t count;
    };
    std::vector<Watch> watchers_;     // on this transform
    std::uint32_t watchedBelow_ = 0;  // watches on this one and its descendants
};

class Transform : public Component, private NotCopied<TransformWatches> {
public:
    Transform() = default;
    Transform(const Transform& o) = default;

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    // Writing the value a field already holds is no move.
    void setLocalPosition(const glm::vec3& p)
    {
        if (p == localPosition_) return;
        localPosition_ = p;
        moved();
    }
    void setLocalRotation(const glm::quat& r)
    {
        const glm::quat n = glm::normalize(r);
        if (n == localRotation_) return;
        localRotation_ = n;
        moved();
    }
    void setLocalScale(const glm::vec3& s)
    {
        if (s == localScale_) return;
        localScale_ = s;
        moved();
    }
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

    // Counted per watcher: each watch(w) wants one unwatch(w). The cost of a
    // move is nothing while no watched transform hangs below.
    void watch(TransformWatcher& w);
    void unwatch(TransformWatcher& w);
    bool watched() const { return !watchers_.empty(); }

protected:
    // Tells the watchers at and below this transform that it moved.
    void moved()
    {
        if (watchedBelow_ != 0) notifyMoved();
    }

private:
    friend class SceneObject;
    void notifyMoved();
    // Adds n to the watched count of this transform's parents (reparenting).
    void addWatchedAbove(std::int64_t n);

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

} // namespace eng
