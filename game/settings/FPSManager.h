#pragma once
// The player's target frame rate: 30, 60, 90 or 120 from four buttons, kept
// under "TargetFPS" (120 on a fresh device). Each manager applies the stored
// rate again when it is created, turns vertical sync off and tints the chosen
// button green and the others red.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec4.hpp>

#include <cstdint>

namespace eng {
class Button;
class ClassRegistry;
} // namespace eng

class FPSManager : public eng::Behaviour {
public:
    eng::Ref<eng::Button> btn30, btn60, btn90, btn120;  // each with an image

    void FPS30();
    void FPS60();
    void FPS90();
    void FPS120();

    static void describe(eng::ClassRegistry& registry);

protected:
    void onCreate() override;

private:
    void ApplyFPS(int32_t fps);
    void UpdateButtons(int32_t fps);

    glm::vec4 selectedColor{1.0f};  // "#31FF00", parsed on creation
    glm::vec4 normalColor{1.0f};    // "#FF001F"
};
