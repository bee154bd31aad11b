#pragma once
// The driving scene's follow camera. After the frame's per-frame calls it
// reads touches (one finger orbits, two pinch to zoom), moves and turns
// smoothly toward a point behind and above the followed car, and stores the
// view (yaw offset, pitch, distance) so it survives loads and runs. A stored
// pitch or distance outside its clamps, or a yaw offset beyond kMaxYawOffset,
// reads as missing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace eng {
class ClassRegistry;
class Transform;
} // namespace eng

class CameraFBI : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> target;  // the followed car
    float minDistance = 3.0f;
    float maxDistance = 8.0f;
    float sensitivity = 0.2f;  // degrees per pixel of finger movement
    float minY = -20.0f;
    float maxY = 70.0f;
    float smoothSpeed = 10.0f;
    bool enablePinchZoom = true;
    float zoomSpeed = 0.02f;   // distance per pixel of change in finger spacing
    bool enableDeadZone = true;
    bool lockCamera = false;
    bool waitForTouchRelease = false;
    float saveYawOffset = 0.0f;
    float savePitch = 0.0f;
    float saveDistance = 0.0f;

    void LoadData();
    void Lookat();
    void Follw();
    void SaveCameraData();

    float yawOffsetValue() const { return yawOffset; }
    float pitchValue() const { return pitch; }
    float distanceValue() const { return distance; }

    static constexpr float kDefaultPitch = 40.0f;
    // The yaw offset is never wrapped; a stored one beyond this many degrees
    // (2777 turns) reads as missing. Far below it a one-pixel orbit still moves it.
    static constexpr float kMaxYawOffset = 1.0e6f;
    static constexpr float kSmoothTime = 0.08f;
    static constexpr float kTurnRate = 10.0f;

    static void describe(eng::ClassRegistry& registry);

protected:
    void onCreate() override;
    void onLateUpdate() override;
    void onDisable() override;

private:
    float distance = 5.0f;
    float yawOffset = 0.0f;  // degrees relative to the target's heading; never wrapped
    float pitch = 0.0f;      // degrees; positive looks down
    glm::vec3 desiredPosition{0.0f};
    glm::vec3 velocity{0.0f};  // state of the position smoothing
};
