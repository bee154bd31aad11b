/*
 * Turns touches into a wheel angle and a steering value once per update. The touch loop runs first
 * and settles who holds the wheel; then a free wheel moves back towards 0, and the final angle is
 * written to the screen and to steerValue. steeringFingerId, -1 while free, ties the drag to one
 * finger, so other touches are ignored until that one ends.
 */
#include "game/vehicle/Farmun.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenRect.h"

#include <algorithm>
#include <cmath>

using namespace eng;

void Farmun::describe(ClassRegistry& r)
{
    r.add<Farmun>("Farmun")
        .field("maxSteerAngle", &Farmun::maxSteerAngle)
        .field("returnSpeed", &Farmun::returnSpeed)
        .field("steerValue", &Farmun::steerValue);
}

void Farmun::onEnable()
{
    // A finger still down from before is forgotten and has to land again to take hold.
    currentAngle = 0.0f;
    steeringFingerId = -1;
    dragging = false;
}

void Farmun::onStart() { wheel = dynamic_cast<ScreenRect*>(&transform()); }

float Farmun::GetTouchAngle(glm::vec2 touchPos) const
{
    // The pivot: under a screen-space canvas the world position is the screen point.
    const glm::vec2 centre(wheel->position());
    return std::atan2(touchPos.y - centre.y, touchPos.x - centre.x) * 57.29578f - 90.0f;
}

void Farmun::onUpdate()
{
    // A wheel set up without travel (0 or negative) does not turn: the clamp
    // below needs ordered bounds and steerValue a non-zero divisor.
    const float half = std::max(maxSteerAngle * 0.5f, 0.0f);
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch& t = Input::getTouch(i);
        const bool held = t.fingerId == steeringFingerId;
        if ((t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) && held) {
            const float a = GetTouchAngle(t.position);
            float d = a - lastFingerAngle;
            // The finger's angle jumps by 360 directly left of the centre: going from 89 to -269
            // gives -358, which wraps to 2, a small turn to the left.
            d = std::clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
            if (d > 180.0f) d -= 360.0f;  // the shorter way
            currentAngle = std::clamp(currentAngle + d, -half, half);
            // Updated even at the stop, so the wheel turns back as soon as the finger reverses.
            lastFingerAngle = a;
        } else if ((t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) && held) {
            steeringFingerId = -1;
            dragging = false;
        } else if (t.phase == TouchPhase::Began && steeringFingerId == -1 && wheel->containsScreenPoint(t.position)) {
            steeringFingerId = t.fingerId;
            dragging = true;
            lastFingerAngle = GetTouchAngle(t.position);
        }
    }
    if (!dragging) {
        const float step = returnSpeed * Time::delta();
        // A last step larger than the remaining angle would swing past 0, so the angle is set to 0
        // instead.
        if (std::abs(currentAngle) <= step) currentAngle = 0.0f;
        else currentAngle -= std::copysign(step, currentAngle);
    }
    wheel->setLocalEulerAngles({0.0f, 0.0f, currentAngle});
    steerValue = half > 0.0f ? currentAngle / half : 0.0f;
}
