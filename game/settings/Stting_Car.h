#pragma once
// The in-game settings panel of the driving scene: the car-engine sound switch
// ("Sound": enables or disables every car's engine source, never its mute
// flag) and which of the two steering-control layouts is shown ("ModeFarmun":
// 0 layout 1, 1 layout 2). A chosen layout is stored at once and shown at the
// next Down_Back_BTN.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace eng {
class AudioSource;
class ClassRegistry;
class SceneObject;
class Toggle;
} // namespace eng

class Movement;

class Stting_Car : public eng::Behaviour {
public:
    std::vector<eng::Ref<Movement>> movement;  // the cars whose engine sound this switches
    int32_t id_ModeFarmun = 0;                 // 0 layout 1, 1 layout 2; loaded on the first frame
    int32_t id_sound = 0;                      // 1 on, 0 off; loaded on the first frame
    eng::Ref<eng::SceneObject> objFarmunMode_1, objFarmunMode_2;
    eng::Ref<eng::SceneObject> CheckMarkSound;  // shown while toggle_Sound is off
    eng::Ref<eng::Toggle> toggle_1, toggle_2;
    eng::Ref<eng::Toggle> toggle_Sound;         // on: engine sounds enabled

    // Shows the stored choices on the toggles, the layouts and the sources.
    void Down_Back_BTN();
    void ModeFarmun1();
    void ModeFarmun2();
    // Takes the engine-sound switch from toggle_Sound (bind it after the change).
    void CheckMarkSound_();

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;

private:
    void setEngineSources(bool enabled);

    std::vector<eng::Ref<eng::AudioSource>> list_Audio;  // one per entry of movement, from the first frame
};
