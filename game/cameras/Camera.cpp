#include "game/cameras/Camera.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

using namespace eng;

void CameraIntroRotation::describe(ClassRegistry& r)
{
    r.add<CameraIntroRotation>("CameraIntroRotation").field("speed", &CameraIntroRotation::speed);
}

float CameraIntroRotation::shorterWay(float from, float to)
{
    const float diff = to - from;
    float d = std::clamp(diff - std::floor(diff / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

void CameraIntroRotation::setYaw(float y)
{
    const glm::vec3 e = transform().localEulerAngles();
    transform().setLocalEulerAngles({e.x, y, e.z});
}

void CameraIntroRotation::onStart()
{
    setYaw(-2.0f);
    startRoutine(RotateLoop());
}

// The routines run only while this component's object is alive and active,
// so they may use `this` across their waits.
Routine CameraIntroRotation::RotateLoop()
{
    for (;;) {
        co_await RotateTo(25.0f);
        co_await RotateTo(-65.0f);
        co_await RotateTo(25.0f);
    }
}

Routine CameraIntroRotation::RotateTo(float targetY)
{
    for (;;) {
        // Read back as [0, 360); the shorter-way difference does not mind.
        const float yaw = transform().localEulerAngles().y;
        const float d = shorterWay(yaw, targetY);
        if (std::abs(d) <= 0.1f) break;
        const float step = speed * Time::delta();
        setYaw(-step < d && d < step ? targetY : yaw + (d >= 0.0f ? step : -step));
        co_await nextFrame();
    }
    setYaw(targetY);
}
