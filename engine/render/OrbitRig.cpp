/*
 * Feeds the rig's fields and its targets' positions to OrbitPose on each late pass; pose() only
 * computes, while place() also writes the result to a transform.
 */
#include "engine/render/OrbitRig.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace eng {

std::optional<OrbitPose::Pose> OrbitRig::pose() const
{
    const Transform* f = follow.get();
    if (!f) return std::nullopt;
    const Transform* l = lookAt.get();
    OrbitPose::Input in;
    in.follow = f->position();
    in.lookAt = l ? l->position() : in.follow;
    in.top = {topHeight, topRadius};
    in.middle = {middleHeight, middleRadius};
    in.bottom = {bottomHeight, bottomRadius};
    in.headingDeg = xAxisValue + headingBias;
    in.vertical = yAxisValue;
    return OrbitPose::compute(in);
}

void OrbitRig::place()
{
    const std::optional<OrbitPose::Pose> p = pose();
    if (!p) return;
    Camera* cam = camera.get();
    // The camera found here is not stored, so the search repeats on each call while `camera` is
    // empty. If it finds none, the rig's own transform moves.
    if (!cam) cam = getComponentInChildren<Camera>(true);
    Transform& t = cam ? cam->transform() : transform();
    t.setPosition(p->position);
    t.setRotation(p->rotation);
}

void OrbitRig::onLateUpdate() { place(); }

} // namespace eng
