#pragma once
// Conducts one run of a level in the driving scene: asks the level manager for
// the current layout (instantiated under this object), shows the victory or the
// defeat panel when the selected car's result flag rises, stops the engine
// sound a frame later, and goes on to the next level or restarts by reloading
// the scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace eng {
class ClassRegistry;
class SceneObject;
class Transform;
class WheelCollider;
} // namespace eng

class Movement_Selct_Car;
class LevelManager;
class Farmun;

class Marhale_Manage : public eng::Behaviour {
public:
    eng::Ref<::Movement_Selct_Car> Movement_Selct_Car;  // source of the selected car
    eng::Ref<eng::SceneObject> Vectory_Panel;  // inactive until a victory
    eng::Ref<eng::SceneObject> Dead_Panel;     // inactive until a defeat
    eng::Ref<Farmun> farmun;                   // its steerValue is reset for the next level

    static constexpr float kResetBrake = 60000.0f;
    static constexpr float kResetSteer = 0.0f;
    static constexpr float kResetWait = 0.2f;  // seconds of scaled time

    void Click_NextLevel();
    void Click_levelUp();
    void Resete();
    void Saving_Option();

    // For tests: the manager found by the start routine (nullptr before it).
    LevelManager* foundLevelManager() const;
    bool soundStopStarted() const { return bol_enum_sound; }

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    eng::Routine Init();
    eng::Routine enum_Sound_Stop();
    eng::Routine Enum_Wheel_Reset(std::vector<eng::Ref<eng::WheelCollider>> wheels);

    std::vector<eng::Ref<eng::Transform>> List_Marhale;  // never read
    eng::Ref<LevelManager> levelManager;
    bool levelCompleted = false;    // never read or written
    bool bol_enum_sound = false;    // a sound-stop routine ran since the load or the last next-level
    bool levelRewardGiven = false;  // never read or written
};
