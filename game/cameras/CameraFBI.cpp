/*
 * Orbits and follows a target from touch input and keeps the view in the preferences store. Each
 * late update runs three steps in order: Lookat turns touches into yaw offset, pitch and distance,
 * Follw moves the camera toward the pose they give, and SaveCameraData stores them. LoadData fills
 * the same three values at creation. The smoothing velocity carries over from one Follw to the
 * next, so it is part of the camera's state.
 */
#include "game/cameras/CameraFBI.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/ValueText.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Ui.h"
#include "game/PrefKeys.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

using namespace eng;

void CameraFBI::describe(ClassRegistry& r)
{
    r.add<CameraFBI>("CameraFBI")
        .field("target", &CameraFBI::target)
        .field("distance", &CameraFBI::distance)
        .field("minDistance", &CameraFBI::minDistance)
        .field("maxDistance", &CameraFBI::maxDistance)
        .field("sensitivity", &CameraFBI::sensitivity)
        .field("minY", &CameraFBI::minY)
        .field("maxY", &CameraFBI::maxY)
        .field("smoothSpeed", &CameraFBI::smoothSpeed)
        .field("enablePinchZoom", &CameraFBI::enablePinchZoom)
        .field("zoomSpeed", &CameraFBI::zoomSpeed)
        .field("enableDeadZone", &CameraFBI::enableDeadZone)
        .field("lockCamera", &CameraFBI::lockCamera)
        .field("waitForTouchRelease", &CameraFBI::waitForTouchRelease)
        .field("yawOffset", &CameraFBI::yawOffset)
        .field("pitch", &CameraFBI::pitch)
        .field(prefkeys::kCameraYawOffset, &CameraFBI::saveYawOffset)
        .field(prefkeys::kCameraPitch, &CameraFBI::savePitch)
        .field(prefkeys::kCameraDistance, &CameraFBI::saveDistance)
        .op("LoadData", &CameraFBI::LoadData)
        .op("Lookat", &CameraFBI::Lookat)
        .op("Follw", &CameraFBI::Follw)
        .op("SaveCameraData", &CameraFBI::SaveCameraData);
}

void CameraFBI::onCreate()
{
    // A copy of a live camera starts its smoothing afresh.
    velocity = glm::vec3(0.0f);
    Log::line("Starreee");
    LoadData();
}

void CameraFBI::onLateUpdate()
{
    // Input comes first so that this frame's drag already shapes this frame's move and the stored
    // view.
    Lookat();
    Follw();
    SaveCameraData();
}

void CameraFBI::onDisable() { SaveCameraData(); }

namespace {
// The file may hold NaN, an infinity or a value far outside the view's range
// (an edited or damaged file). No orbit, pinch or clamp brings those back: a
// huge distance puts the camera where its smoothing overflows to NaN, a huge
// yaw no longer moves under a finger. So such a value reads as missing.
float storedView(const char* key, float fallback, float low, float high)
{
    const float v = Preferences::getFloat(key, fallback);
    // Both limits are included. A value outside them is replaced, not clamped: with a maximum of
    // 8, a stored distance of 12 gives the fallback, not 8.
    return v >= low && v <= high ? v : fallback;  // false for NaN
}
} // namespace

void CameraFBI::LoadData()
{
    // Yaw offset and distance fall back on their current fields, thus on the scene's values at
    // creation, while pitch falls back on the fixed kDefaultPitch.
    saveYawOffset = storedView(prefkeys::kCameraYawOffset, yawOffset, -kMaxYawOffset, kMaxYawOffset);
    savePitch = storedView(prefkeys::kCameraPitch, kDefaultPitch, minY, maxY);
    saveDistance = storedView(prefkeys::kCameraDistance, distance, minDistance, maxDistance);
    Log::line("LOAD CAMERA : " + floatText(saveYawOffset) + " " + floatText(savePitch) + " " + floatText(saveDistance));
    yawOffset = saveYawOffset;
    pitch = savePitch;
    distance = saveDistance;
    Follw();
}

void CameraFBI::Lookat()
{
    const int touches = Input::touchCount();
    // Tested before the lock. The frame that finds no touches clears the flag but still returns,
    // so input counts again from the next call.
    if (waitForTouchRelease) {
        if (touches == 0) waitForTouchRelease = false;
        return;
    }
    if (lockCamera) return;
    // Only the first touch counts; without an event system there is no dead zone.
    if (enableDeadZone && touches > 0 && Ui::eventSystemPresent() && Ui::isPointerOverWidget(Input::getTouch(0).fingerId))
        return;
    if (touches > 0 && Input::getTouch(0).phase == TouchPhase::Moved) {
        const glm::vec2 d = Input::getTouch(0).deltaPosition;
        // At a sensitivity of 0.2, a 50 pixel move in x adds 10 degrees of yaw offset. Pitch takes
        // the opposite sign of y.
        yawOffset += d.x * sensitivity;
        pitch -= d.y * sensitivity;
    }
    // Last frame's spacing is rebuilt from each finger's delta, so no pinch state is kept. Spacing
    // that grows from 200 to 250 pixels at a zoomSpeed of 0.02 brings the camera 1 unit closer.
    // The first finger still orbits during a pinch if it moved.
    if (enablePinchZoom && touches == 2) {
        const Touch& a = Input::getTouch(0);
        const Touch& b = Input::getTouch(1);
        const float now = glm::length(a.position - b.position);
        const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
        distance -= (now - before) * zoomSpeed;
        if (distance < minDistance) distance = minDistance;
        else if (distance > maxDistance) distance = maxDistance;
    }
    if (pitch < minY) pitch = minY;
    else if (pitch > maxY) pitch = maxY;
}

namespace {
// Critically damped approach of `target` in about `smoothTime` seconds.
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime, float dt)
{
    // A frame without elapsed time must stop here, because the overshoot branch divides by dt.
    if (dt <= 0.0f) return current;
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 out = target + (change + temp) * decay;
    // Never overshoot the goal.
    if (glm::dot(target - current, out - target) > 0.0f) {
        // A positive dot product means the step went past the goal, so it lands on it and the
        // velocity becomes zero.
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}
} // namespace

void CameraFBI::Follw()
{
    if (!target) return;
    // Only the target's heading is used, so a car that pitches or rolls does not tilt the view.
    const float yaw = target->eulerAngles().y + yawOffset;
    const glm::quat goal = Transform::fromEuler({pitch, yaw, 0.0f});
    // Steps back from the target along the view direction; a positive pitch looks down, which puts
    // the camera above the car.
    desiredPosition = target->position() - (goal * glm::vec3(0, 0, 1)) * distance;
    const float dt = Time::delta();
    Transform& self = transform();
    self.setPosition(smoothDamp(self.position(), desiredPosition, velocity, kSmoothTime, dt));
    // The share of the remaining turn made this frame: a fifth at a dt of 0.02. From 0.1 seconds
    // on it would reach 1 or more, so the goal is taken directly.
    const float f = dt * kTurnRate;
    self.setRotation(f >= 1.0f ? goal : glm::slerp(self.rotation(), goal, f));
}

void CameraFBI::SaveCameraData()
{
    saveYawOffset = yawOffset;
    savePitch = pitch;
    saveDistance = distance;
    Preferences::setFloat(prefkeys::kCameraYawOffset, saveYawOffset);
    Preferences::setFloat(prefkeys::kCameraPitch, savePitch);
    Preferences::setFloat(prefkeys::kCameraDistance, saveDistance);
    Preferences::save();
}
