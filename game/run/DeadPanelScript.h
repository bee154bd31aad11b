#pragma once
// The defeat panel, the victory panel's twin: enabling it stops the music,
// plays its own sound, makes the obstacle hit last blink, hides the in-game
// controls and brakes and halts the selected car, whose wheel colliders are
// off for 0.1 s. While it stays up it turns the free-look rig's heading.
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

class DeadPanelScript : public eng::Behaviour {
public:
    static constexpr float kTurnRate = 5.0f;  // degrees per second of physics time

    // The heading bias after one turn of `step` degrees, kept in [-180, 180].
    static float wrapHeading(float bias, float step);

    static void describe(eng::ClassRegistry& registry);

protected:
    void onEnable() override;
    void onStart() override;
    void onFixedUpdate() override;

private:
    eng::Routine enum_Stop();

    float speed = kTurnRate;  // not scene data
    bool bol_Dead = false;    // never read
    eng::Ref<eng::OrbitRig> freelock;
    float dataCamera_Y = 0.0f;
    float dataCamera_X = 0.0f;
    eng::Ref<Movement_Selct_Car> Selct_Car;
    eng::Ref<eng::AudioSource> audioDead;  // the panel's own sound
    eng::Ref<eng::AudioSource> audioMusic;
    eng::Ref<Marhale_Manage> marhale_;     // never read
    std::vector<eng::Ref<eng::SceneObject>> obj_UIGame;  // hidden when the panel opens
};
