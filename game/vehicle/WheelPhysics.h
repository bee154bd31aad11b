#pragma once
// Wheel steps both car controllers share.
namespace eng {
class RigidBody;
class Transform;
class WheelCollider;
} // namespace eng

namespace vehicle {

// Suspension extension as a fraction of its travel (0 compressed, 1 extended),
// from the ground hit's height in the wheel's local frame; 1 without ground.
float suspensionTravel(eng::WheelCollider& w, bool& grounded);

// Pushes the axle's two sides toward equal travel: force = (travelL -
// travelR) * stiffness within +-cap, down on the left and up on the right
// along each wheel's up axis, only on wheels that touch the ground.
void antiRoll(eng::RigidBody& body, eng::WheelCollider& left, eng::WheelCollider& right, float stiffness, float cap);

// The mesh takes the wheel collider's world pose, position then rotation.
void copyWheelPose(eng::WheelCollider& w, eng::Transform& mesh);

} // namespace vehicle
