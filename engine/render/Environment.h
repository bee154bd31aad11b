#pragma once
// The scene's sky gradient, ambient light and fog; the first enabled one is
// used, and a scene without one gets RenderFrame::Environment's defaults.
// Colours are display RGB in [0, 1].
#include "engine/core/Behaviour.h"
#include "engine/render/RenderFrame.h"

namespace eng {

class Environment : public Behaviour {
public:
    glm::vec3 skyZenith = RenderFrame::Environment{}.skyZenith;
    glm::vec3 skyHorizon = RenderFrame::Environment{}.skyHorizon;
    glm::vec3 groundColor = RenderFrame::Environment{}.groundColor;
    float ambientIntensity = RenderFrame::Environment{}.ambientIntensity;
    glm::vec3 fogColor = RenderFrame::Environment{}.fogColor;
    float fogStart = RenderFrame::Environment{}.fogStart;        // scene units
    float fogDensity = RenderFrame::Environment{}.fogDensity;    // per unit past fogStart; 0 = none
    float exposure = RenderFrame::Environment{}.exposure;
    float shadowDistance = RenderFrame::Environment{}.shadowDistance;  // 0 = no sun shadows

    Environment() = default;
    Environment(const Environment& other);
    ~Environment() override;

    RenderFrame::Environment settings() const;

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace eng
