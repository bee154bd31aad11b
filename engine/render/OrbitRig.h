#pragma once
// The follow-and-orbit camera rig. Each late pass it puts its camera on
// three orbits around the follow target (see OrbitPose): at the heading
// xAxisValue + headingBias (degrees, world headings: 0 puts the camera on the
// target's -z side), at the height blended by yAxisValue from 0 (bottom
// orbit) over 0.5 (middle) to 1 (top), looking at the look-at target (the
// follow target when that is empty). With no follow target it leaves the
// camera alone. Its camera is the Camera on its object or below it unless
// `camera` names one; give that camera a depth above the main camera's and
// it is the view while the rig's object is active.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/OrbitPose.h"

namespace eng {

class Camera;
class Transform;

class OrbitRig : public Behaviour {
public:
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Ref<Camera> camera;
    // Orbits: height above the follow target and radius around it, scene units.
    float topHeight = 5.5f;
    float topRadius = 4.0f;
    float middleHeight = 2.0f;
    float middleRadius = 6.5f;
    float bottomHeight = 0.4f;
    float bottomRadius = 4.0f;
    float xAxisValue = 0.0f;    // heading, degrees, not wrapped
    float yAxisValue = 0.5f;    // 0..1, clamped when used
    float headingBias = 0.0f;   // degrees, added to the heading

    // The pose the camera gets this pass; nullopt without a follow target.
    std::optional<OrbitPose::Pose> pose() const;
    // Moves the camera now (the late pass does this every frame).
    void place();

protected:
    void onLateUpdate() override;
};

} // namespace eng
