#pragma once
// The frame-time overlay: a green line at the top left with the smoothed
// frame time and rate, measured on the unscaled frame time so it keeps
// running while the game is paused. Asks for 500 frames a second and no
// vertical sync when it is created.
#include "engine/core/Behaviour.h"

#include <string>

namespace eng {
class ClassRegistry;
} // namespace eng

class Script_FPS_Show : public eng::Behaviour {
public:
    // The label's text: "16.7 ms (60 fps)" at a steady 60 frames a second.
    std::string label() const;

    static void describe(eng::ClassRegistry& registry);

protected:
    void onCreate() override;
    void onUpdate() override;
    void onOverlay() override;

private:
    float deltaTime = 0.0f;  // smoothed frame time, seconds; 0 until the first frame
};
