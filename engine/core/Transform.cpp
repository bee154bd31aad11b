/*
 * Works out world poses by walking up the parent chain on each call, with nothing cached, and
 * turns world-space writes into local ones before storing them. A setter that changes a value
 * calls moved(), which reaches notifyMoved() only while watchedBelow_ is nonzero. watch() and
 * unwatch() keep that count in step on the transform and all its ancestors, so a move high in the
 * tree still finds the watchers far below it.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
float wrap360(float deg)
{
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 on the next line.
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in a float; this brings it
    // back to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
} // namespace

glm::quat Transform::fromEuler(const glm::vec3& d)
{
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, so roll, pitch, yaw is written qy * qx * qz.
    return glm::normalize(qy * qx * qz);
}

// Inverse of fromEuler for M = Ry * Rx * Rz; m[col][row] in glm.
glm::vec3 Transform::toEuler(const glm::quat& q)
{
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can leave the element just past 1, where asin would give NaN.
    const float s = glm::clamp(-m[2][1], -1.0f, 1.0f);  // M[1][2] = -sin(pitch)
    const float pitch = std::asin(s);
    float yaw, roll;
    if (std::abs(s) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);   // M[0][2], M[2][2]
        roll = std::atan2(m[0][1], m[1][1]);  // M[1][0], M[1][1]
    } else {
        // Near straight up or down, yaw and roll turn about the same axis and cannot be told
        // apart. Roll is set to 0 and yaw takes the whole turn: pitch 90, yaw 50, roll 20 reads
        // back as 90, 30, 0.
        yaw = std::atan2(-m[0][2], m[0][0]);  // -M[2][0], M[0][0]
        roll = 0.0f;
    }
    return {wrap360(glm::degrees(pitch)), wrap360(glm::degrees(yaw)), wrap360(glm::degrees(roll))};
}

glm::vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees)
{
    const glm::quat q = fromEuler(degrees);
    if (q == localRotation_) return;
    localRotation_ = q;
    moved();
}
glm::vec3 Transform::eulerAngles() const { return toEuler(rotation()); }

Transform* Transform::parent() const
{
    SceneObject* p = object().parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localToWorld() const
{
    // Applied to a point from right to left: scale, then rotate, then translate, the same order as
    // transformPoint().
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    const Transform* p = parent();
    return p ? p->localToWorld() * local : local;
}

glm::vec3 Transform::position() const
{
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const
{
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

glm::vec3 Transform::lossyScale() const
{
    const Transform* p = parent();
    // Multiplies axis by axis and ignores rotation, so under a turned child of an unevenly scaled
    // parent it is only an approximation.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& world)
{
    const Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(const glm::quat& world)
{
    const Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const
{
    const glm::vec3 here = localPosition_ + localRotation_ * (localScale_ * local);
    const Transform* p = parent();
    return p ? p->transformPoint(here) : here;
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const
{
    const Transform* p = parent();
    // Undoes the outermost ancestor first and this transform last, the reverse of
    // transformPoint().
    const glm::vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    const glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero has no inverse; it yields 0 here instead of infinity or NaN.
    auto safe = [](float s) { return std::abs(s) > 1e-12f ? 1.0f / s : 0.0f; };
    return unrotated * glm::vec3(safe(localScale_.x), safe(localScale_.y), safe(localScale_.z));
}

void Transform::watch(TransformWatcher& w)
{
    auto it = std::find_if(watchers_.begin(), watchers_.end(), [&](const Watch& x) { return x.watcher == &w; });
    if (it == watchers_.end()) watchers_.push_back({&w, 1});
    else ++it->count;
    // Counts watches, not watchers: the same watcher added twice raises this by 2, and so on each
    // ancestor.
    ++watchedBelow_;
    addWatchedAbove(1);
}

void Transform::unwatch(TransformWatcher& w)
{
    auto it = std::find_if(watchers_.begin(), watchers_.end(), [&](const Watch& x) { return x.watcher == &w; });
    // An unwatch() without a matching watch() must leave before the counts below are lowered.
    if (it == watchers_.end()) return;
    if (--it->count == 0) watchers_.erase(it);
    --watchedBelow_;
    addWatchedAbove(-1);
}

void Transform::addWatchedAbove(std::int64_t n)
{
    for (SceneObject* o = object().parent(); o; o = o->parent()) {
        Transform& t = o->transform();
        // The sum is done in signed 64 bits so that a negative n subtracts.
        t.watchedBelow_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(t.watchedBelow_) + n);
    }
}

void Transform::notifyMoved()
{
    // A watcher may stop watching from inside its call: walk a copy.
    if (!watchers_.empty()) {
        const auto now = watchers_;
        for (const Watch& w : now) w.watcher->transformMoved(*this);
    }
    for (const auto& c : object().children()) c->transform().moved();
}

bool Transform::isChildOf(const Transform& ancestor) const { return object().isChildOf(ancestor.object()); }
size_t Transform::childCount() const { return object().childCount(); }
Transform& Transform::child(size_t i) const { return object().child(i).transform(); }

} // namespace eng
