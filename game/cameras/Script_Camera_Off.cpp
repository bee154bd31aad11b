/*
 * Turns presses on its widget into the follow camera's lock. The pointer handlers and the bindable
 * operations share Down_Camera and Up_Camera, which reach through camera_Maneg to its CameraFBI
 * and write the flags there, the same ones Camera_Maneg's own methods set. Both references must
 * therefore be set in the scene.
 */
#include "game/cameras/Script_Camera_Off.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "game/cameras/CameraFBI.h"
#include "game/cameras/Camera_Maneg.h"

using namespace eng;

void Script_Camera_Off::describe(ClassRegistry& r)
{
    r.add<Script_Camera_Off>("Script_Camera_Off")
        .field("camera_Maneg", &Script_Camera_Off::camera_Maneg)
        .field("slider", &Script_Camera_Off::slider)
        .field("handle", &Script_Camera_Off::handle)
        .field("isup", &Script_Camera_Off::isup)
        .op("Down_Camera", &Script_Camera_Off::Down_Camera)
        .op("Up_Camera", &Script_Camera_Off::Up_Camera)
        .op("Changing_", &Script_Camera_Off::Changing_);
}

void Script_Camera_Off::onPointerDown(const PointerEvent&)
{
    Log::line("Down");
    Down_Camera();
}

// The toolkit sends the release to the pressed widget wherever the finger lifts.
void Script_Camera_Off::onPointerUp(const PointerEvent&) { Up_Camera(); }

void Script_Camera_Off::Down_Camera() { camera_Maneg->cameraFBI->lockCamera = true; }

void Script_Camera_Off::Up_Camera()
{
    CameraFBI& camera = *camera_Maneg->cameraFBI;
    camera.lockCamera = false;
    camera.waitForTouchRelease = true;
}

// Only an exact 0 becomes 1; a slider at 1, or at a value between such as 0.4, goes to 0.
void Script_Camera_Off::Changing_() { slider->setValue(slider->value() == 0.0f ? 1.0f : 0.0f); }
