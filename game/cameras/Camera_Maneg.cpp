/*
 * Sets the flags that CameraFBI's Lookat checks before it reads touches; following and saving go
 * on while locked.
 */
#include "game/cameras/Camera_Maneg.h"

#include "engine/core/ClassRegistry.h"
#include "engine/render/OrbitRig.h"
#include "game/cameras/CameraFBI.h"

using namespace eng;

void Camera_Maneg::describe(ClassRegistry& r)
{
    r.add<Camera_Maneg>("Camera_Maneg")
        .field("tpp", &Camera_Maneg::tpp)
        .field("maxNum", &Camera_Maneg::maxNum)
        .field("cameraFBI", &Camera_Maneg::cameraFBI)
        .op("LockCamera", &Camera_Maneg::LockCamera)
        .op("UnlockCamera", &Camera_Maneg::UnlockCamera);
}

void Camera_Maneg::LockCamera() { cameraFBI->lockCamera = true; }

void Camera_Maneg::UnlockCamera()
{
    cameraFBI->lockCamera = false;
    // Lookat tests this flag before the lock and clears it itself once no touch is left.
    cameraFBI->waitForTouchRelease = true;
}
