#pragma once
// Sits on a control widget: a press on it locks the follow camera (reached
// through the lock manager), the release of that press unlocks it wherever
// the finger lifts, and the camera then waits for every finger to lift.
// Changing_ flips a two-valued slider through its normal setter, so the
// slider's value-changed bindings run as for a change by the player.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace eng {
class ClassRegistry;
class ScreenRect;
class Slider;
} // namespace eng

class Camera_Maneg;

class Script_Camera_Off : public eng::Behaviour, public eng::PointerHandler {
public:
    eng::Ref<Camera_Maneg> camera_Maneg;
    eng::Ref<eng::Slider> slider;      // flipped by Changing_
    eng::Ref<eng::ScreenRect> handle;  // not read

    void onPointerDown(const eng::PointerEvent& e) override;
    void onPointerUp(const eng::PointerEvent& e) override;

    void Down_Camera();
    void Up_Camera();
    void Changing_();

    static void describe(eng::ClassRegistry& registry);

private:
    bool isup = false;  // not read
};
