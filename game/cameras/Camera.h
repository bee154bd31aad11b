#pragma once
// The sweeping camera: turns its object's local yaw from -2 to 25 degrees,
// then back and forth between -65 and 25, at `speed` degrees per second of
// scaled time, for as long as the object is active. Each turn goes the
// shorter way and ends in the first frame that finds the yaw within 0.1
// degrees of its target (which snaps it there); the next turn starts moving
// in that same frame. Pitch and roll stay as they are.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace eng {
class ClassRegistry;
}

class CameraIntroRotation : public eng::Behaviour {
public:
    float speed = 30.0f;  // degrees per second; 0 holds the yaw forever

    // The signed shorter-way turn from `from` to `to`, in (-180, 180].
    static float shorterWay(float from, float to);

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;

private:
    eng::Routine RotateLoop();
    eng::Routine RotateTo(float targetY);
    void setYaw(float y);
};
