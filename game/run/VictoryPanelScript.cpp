/*
 * Runs the victory panel from its engine callbacks. Enabling it stores the win through the run
 * controller first, then handles sound, controls and the car. Each physics step afterwards drives
 * the rig's two axes directly, where the defeat panel turns a separate heading bias.
 */
#include "game/run/VictoryPanelScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/OrbitRig.h"
#include "game/run/Marhale_Manage.h"
#include "game/run/PanelSteps.h"
#include "game/vehicle/Movement.h"
#include "game/vehicle/Movement_Selct_Car.h"

using namespace eng;

void VictoryPanelScript::describe(ClassRegistry& r)
{
    r.add<VictoryPanelScript>("VictoryPanelScript")
        .field("freelock", &VictoryPanelScript::freelock)
        .field("obj_UIGame", &VictoryPanelScript::obj_UIGame)
        .field("Selct_Car", &VictoryPanelScript::Selct_Car)
        .field("speed", &VictoryPanelScript::speed)
        .field("marhale_", &VictoryPanelScript::marhale_)
        .field("audioMusic", &VictoryPanelScript::audioMusic);
}

// Every enabling completes one level, so the panel must be shown once per win.
void VictoryPanelScript::onEnable()
{
    dataCamera_X = freelock->xAxisValue;
    dataCamera_Y = freelock->yAxisValue;
    // Coins and the raised level are stored before anything else happens.
    marhale_->Click_levelUp();
    bol_victory = true;
    audioMusic->stop();
    // Fetched here because the sound is played on the next line, without relying on onStart having
    // run.
    audioVictory = &need(getComponent<AudioSource>(), "AudioSource on the victory panel");
    audioVictory->play();
    for (auto& o : obj_UIGame) o->setActive(false);
    startRoutine(enum_Stop());
    run::brakeAndHalt(Selct_Car->selected(), run::kPanelBrake);
}

void VictoryPanelScript::onStart() { audioVictory = getComponent<AudioSource>(); }

void VictoryPanelScript::onFixedUpdate()
{
    // At speed 10 and a 0.02 s step this adds 0.2 degrees. A speed of 0 keeps the heading still.
    freelock->xAxisValue += speed * Time::fixedDelta();
    // Rewritten each step, so the vertical axis is held at 0.5.
    freelock->yAxisValue = 0.5f;
}

Routine VictoryPanelScript::enum_Stop() { return run::wheelsOffFor(Selct_Car->selected(), run::kWheelsOff); }
