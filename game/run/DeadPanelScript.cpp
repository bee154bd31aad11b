/*
 * Runs the defeat panel from three engine callbacks. Enabling does the one-time work on the
 * selected car, the sounds and the controls, and sets the rig's heading bias to zero. Each physics
 * step then adds a small turn to that bias.
 */
#include "game/run/DeadPanelScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/OrbitRig.h"
#include "game/run/Marhale_Manage.h"
#include "game/run/PanelSteps.h"
#include "game/vehicle/Movement.h"
#include "game/vehicle/Movement_Selct_Car.h"

#include <algorithm>
#include <cmath>

using namespace eng;

void DeadPanelScript::describe(ClassRegistry& r)
{
    r.add<DeadPanelScript>("DeadPanelScript")
        .field("freelock", &DeadPanelScript::freelock)
        .field("Selct_Car", &DeadPanelScript::Selct_Car)
        .field("audioMusic", &DeadPanelScript::audioMusic)
        .field("marhale_", &DeadPanelScript::marhale_)
        .field("obj_UIGame", &DeadPanelScript::obj_UIGame);
}

// Shifts by 180, takes the remainder of 360 with floor, and shifts back. 179 + 2 gives a = 361, r
// = 1, result -179; -179 - 2 gives a = -1, floor -1, r = 359, result 179. The clamp absorbs float
// rounding at the ends.
float DeadPanelScript::wrapHeading(float bias, float step)
{
    const float a = bias + step + 180.0f;
    const float r = std::clamp(a - std::floor(a / 360.0f) * 360.0f, 0.0f, 360.0f);
    return r - 180.0f;
}

void DeadPanelScript::onEnable()
{
    dataCamera_Y = freelock->yAxisValue;
    dataCamera_X = freelock->xAxisValue;
    audioMusic->stop();
    audioDead = &need(getComponent<AudioSource>(), "AudioSource on the defeat panel");
    audioDead->play();
    // The panel, not the car, owns the blink: it ends when the panel goes.
    startRoutine(Selct_Car->selected().enum_Dead_Mane());
    for (auto& o : obj_UIGame) o->setActive(false);
    startRoutine(enum_Stop());
    run::brakeAndHalt(Selct_Car->selected(), run::kPanelBrake);
    // Starts the turn from the rig's own heading, not from a bias left earlier.
    freelock->headingBias = 0.0f;
}

void DeadPanelScript::onStart() { audioDead = getComponent<AudioSource>(); }

void DeadPanelScript::onFixedUpdate() { freelock->headingBias = wrapHeading(freelock->headingBias, speed * Time::fixedDelta()); }

Routine DeadPanelScript::enum_Stop() { return run::wheelsOffFor(Selct_Car->selected(), run::kWheelsOff); }
