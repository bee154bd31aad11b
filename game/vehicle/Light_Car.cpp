/*
 * Switches one list of lights between the reversing colour, the brake colour and darkness as the
 * gear slider and brake operations call in. All three states share the same lights, so the latest
 * call decides what shows.
 */
#include "game/vehicle/Light_Car.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/ui/Slider.h"

using namespace eng;

void Light_Car::describe(ClassRegistry& r)
{
    r.add<Light_Car>("Light_Car")
        .field("Lights_Cars", &Light_Car::Lights_Cars)
        .field("slider_Dande_Mode", &Light_Car::slider_Dande_Mode)
        .op("Dande_", &Light_Car::Dande_)
        .op("Light_Brake_Down", &Light_Car::Light_Brake_Down)
        .op("Light_Brake_Up", &Light_Car::Light_Brake_Up);
}

void Light_Car::onStart()
{
    rb = getComponentInParent<RigidBody>();
    setIntensity(0.0f);
}

void Light_Car::setIntensity(float v)
{
    for (auto& l : Lights_Cars) l->intensity = v;
}

void Light_Car::Dande_()
{
    const float gear = slider_Dande_Mode->value();
    // A slider value between 0 and 1 leaves the lights as they are.
    if (gear == 1.0f) {
        for (auto& l : Lights_Cars) {
            l->color = kReversing;
            l->intensity = kLit;
        }
    } else if (gear == 0.0f) {
        setIntensity(0.0f);
    }
    Log::line("ayyyyyy");
}

void Light_Car::Light_Brake_Down()
{
    bol_brake = true;
    // The colour is set each time because reversing may have left the lights white.
    for (auto& l : Lights_Cars) l->color = kBrake;
    setIntensity(kLit);
}

void Light_Car::Light_Brake_Up()
{
    bol_brake = false;
    setIntensity(0.0f);
}
