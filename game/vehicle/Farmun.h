#pragma once
// The on-screen steering wheel. A finger that lands on it takes hold; the
// wheel turns by the angle the finger sweeps around its centre, up to half of
// maxSteerAngle either way, and springs back once the finger lets go.
// Output: steerValue in [-1, 1] (1 is full counter-clockwise, i.e. left).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace eng {
class ClassRegistry;
class ScreenRect;
} // namespace eng

class Farmun : public eng::Behaviour {
public:
    float maxSteerAngle = 720.0f;  // degrees lock to lock
    float returnSpeed = 300.0f;    // degrees per second of scaled time
    float steerValue = 0.0f;

    // The finger's angle around the wheel's centre in degrees: 0 straight
    // above, 90 to the left, -90 to the right.
    float GetTouchAngle(glm::vec2 touchPos) const;

    static void describe(eng::ClassRegistry& registry);

protected:
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

private:
    eng::Ref<eng::ScreenRect> wheel;
    float currentAngle = 0.0f;  // counter-clockwise positive on screen
    float lastFingerAngle = 0.0f;
    int32_t steeringFingerId = -1;
    bool dragging = false;
};
