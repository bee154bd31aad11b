#pragma once
// The follow camera's lock for widget event bindings: LockCamera while a
// control is held, UnlockCamera when it is let go (the camera then waits
// until every finger has lifted, so a finger still down cannot make the view
// jump). The lock is one flag, not a count.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace eng {
class ClassRegistry;
class OrbitRig;
} // namespace eng

class CameraFBI;

class Camera_Maneg : public eng::Behaviour {
public:
    eng::Ref<eng::OrbitRig> tpp;  // not read
    int32_t maxNum = 0;           // not read
    eng::Ref<CameraFBI> cameraFBI;

    void LockCamera();
    void UnlockCamera();

    static void describe(eng::ClassRegistry& registry);
};
