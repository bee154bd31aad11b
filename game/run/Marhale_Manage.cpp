/*
 * Links the selected car, the result panels and the level manager during a run. The start routine
 * finds the manager, and every update then polls the car's result flags and opens a panel. The
 * victory panel calls back into Click_levelUp when it is enabled, so progress has already moved on
 * when Click_NextLevel reloads the scene. That reload spawns the layout of the new level.
 */
#include "game/run/Marhale_Manage.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Scenes.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/run/LevelManagar.h"
#include "game/vehicle/Farmun.h"
#include "game/vehicle/Movement.h"
#include "game/vehicle/Movement_Selct_Car.h"

using namespace eng;

void Marhale_Manage::describe(ClassRegistry& r)
{
    r.add<Marhale_Manage>("Marhale_Manage")
        .field("List_Marhale", &Marhale_Manage::List_Marhale)
        .field("Movement_Selct_Car", &Marhale_Manage::Movement_Selct_Car)
        .field("Vectory_Panel", &Marhale_Manage::Vectory_Panel)
        .field("Dead_Panel", &Marhale_Manage::Dead_Panel)
        .field("farmun", &Marhale_Manage::farmun)
        .op("Click_NextLevel", &Marhale_Manage::Click_NextLevel)
        .op("Click_levelUp", &Marhale_Manage::Click_levelUp)
        .op("Resete", &Marhale_Manage::Resete)
        .op("Saving_Option", &Marhale_Manage::Saving_Option);
}

LevelManager* Marhale_Manage::foundLevelManager() const { return levelManager.get(); }

void Marhale_Manage::onStart() { startRoutine(Init()); }

// Frame 1 finds the manager (whose own scene-loaded routine spawns the layout
// that frame); frame 2 activates again, replacing that first instance.
Routine Marhale_Manage::Init()
{
    co_await nextFrame();
    levelManager = Scenes::findFirst<LevelManager>();
    co_await nextFrame();
    levelManager->ActivateLevel(levelManager->Level);
}

// Asks for the selected car every frame, so a change of car is followed. Lowering a flag as it is
// handled opens the panel once per result. If both flags are up, victory is shown first and defeat
// a frame later.
void Marhale_Manage::onUpdate()
{
    ::Movement& car = Movement_Selct_Car->selected();
    if (car.bol_Victory) {
        if (!bol_enum_sound) startRoutine(enum_Sound_Stop());
        car.bol_Victory = false;
        Vectory_Panel->setActive(true);
        return;  // the defeat flag waits for the next frame
    }
    if (car.bol_Dead) {
        if (!bol_enum_sound) startRoutine(enum_Sound_Stop());
        car.bol_Dead = false;
        Dead_Panel->setActive(true);
    }
}

Routine Marhale_Manage::enum_Sound_Stop()
{
    // Stays true after the routine ends, so a second result in the same run starts no other one.
    bol_enum_sound = true;
    co_await nextFrame();
    Movement_Selct_Car->selected().audio_Car->stop();
}

// Changes no level number: it clears the run's state and reloads the active scene.
void Marhale_Manage::Click_NextLevel()
{
    bol_enum_sound = false;
    Vectory_Panel->setActive(false);
    ::Movement& car = Movement_Selct_Car->selected();
    car.bol_Dead = false;
    car.bol_Victory = false;
    car.audio_Car->play();
    farmun->steerValue = 0.0f;
    // The wheels are passed as a vector by value, so the routine has its own list to use after its
    // wait.
    startRoutine(Enum_Wheel_Reset({car.Wheel_Back_L, car.Wheel_Back_R, car.Wheel_Front_L, car.Wheel_Front_R}));
    RigidBody& body = need(car.getComponent<RigidBody>(), "RigidBody on the selected car");
    body.setVelocity(glm::vec3(0.0f));
    body.setAngularVelocity(glm::vec3(0.0f));
    Scenes::load(Scenes::activeIndex());
    Vectory_Panel->setActive(false);
    Dead_Panel->setActive(false);
}

// Sets brake and steering while the colliders are off, then switches them on 0.2 s later. The wait
// runs on scaled time, so it does not advance while the game is stopped.
Routine Marhale_Manage::Enum_Wheel_Reset(std::vector<Ref<WheelCollider>> wheels)
{
    for (auto& w : wheels) {
        w->setEnabled(false);
        w->brakeTorque = kResetBrake;
        w->steerAngle = kResetSteer;
    }
    co_await seconds(kResetWait);
    for (auto& w : wheels) w->setEnabled(true);
}

// Needs the manager, which Init looks up one frame after the start.
void Marhale_Manage::Click_levelUp() { levelManager->LevelUp(); }

// Progress is untouched, so the surviving level manager spawns the same level again.
void Marhale_Manage::Resete() { Scenes::load(Scenes::activeIndex()); }

void Marhale_Manage::Saving_Option() { levelManager->Save_LevelManager(); }
