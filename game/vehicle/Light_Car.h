#pragma once
// A car's rear lights: off, warm white reversing light (from the gear
// slider) or red brake light.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec4.hpp>

#include <vector>

namespace eng {
class ClassRegistry;
class Light;
class RigidBody;
class Slider;
} // namespace eng

class Light_Car : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Light>> Lights_Cars;
    eng::Ref<eng::Slider> slider_Dande_Mode;  // the gear slider: 0 D, 1 R

    void Dande_();
    void Light_Brake_Down();
    void Light_Brake_Up();

    static constexpr glm::vec4 kReversing{0.996f, 0.945f, 0.635f, 1.0f};
    static constexpr glm::vec4 kBrake{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr float kLit = 1.5f;

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;

private:
    void setIntensity(float v);
    eng::Ref<eng::RigidBody> rb;
    bool bol_brake = false;
};
