#pragma once
// The victory panel. Enabling it (the run controller shows it) completes the
// level, stops the music, plays the panel's own sound, hides the in-game
// controls and brakes and halts the selected car, whose wheel colliders are
// off for 0.1 s. While it stays up it turns the free-look rig around the car.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <vector>

namespace eng {
class AudioSource;
class ClassRegistry;
class OrbitRig;
class SceneObject;
} // namespace eng

class Movement_Selct_Car;
class Marhale_Manage;

class VictoryPanelScript : public eng::Behaviour {
public:
    static void describe(eng::ClassRegistry& registry);

protected:
    void onEnable() override;
    void onStart() override;
    void onFixedUpdate() override;

private:
    eng::Routine enum_Stop();

    eng::Ref<eng::OrbitRig> freelock;
    std::vector<eng::Ref<eng::SceneObject>> obj_UIGame;  // hidden when the panel opens
    eng::Ref<Movement_Selct_Car> Selct_Car;
    float speed = 0.0f;  // rig heading growth, degrees per second of physics time
    bool bol_victory = false;
    eng::Ref<Marhale_Manage> marhale_;
    eng::Ref<eng::AudioSource> audioVictory;  // the panel's own sound
    float dataCamera_Y = 0.0f;
    float dataCamera_X = 0.0f;
    eng::Ref<eng::AudioSource> audioMusic;
};
