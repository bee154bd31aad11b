/*
 * Enlists the component with the render module while it is enabled, and copies its public fields
 * into the plain settings struct that a frame carries.
 */
#include "engine/render/Environment.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"

namespace eng {

Environment::Environment(const Environment& other) = default;

Environment::~Environment()
{
    // Destruction may come after the engine or its render module is gone, so both are looked up
    // first; onEnable and onDisable take them as present.
    if (Engine::exists())
        if (auto* m = Engine::current().findModule<RenderModule>()) m->delist(*this);
}

void Environment::onEnable() { Engine::current().module<RenderModule>().enlist(*this); }
void Environment::onDisable() { Engine::current().module<RenderModule>().delist(*this); }

RenderFrame::Environment Environment::settings() const
{
    RenderFrame::Environment e;
    e.skyZenith = skyZenith;
    e.skyHorizon = skyHorizon;
    e.groundColor = groundColor;
    e.ambientIntensity = ambientIntensity;
    e.fogColor = fogColor;
    e.fogStart = fogStart;
    e.fogDensity = fogDensity;
    e.exposure = exposure;
    e.shadowDistance = shadowDistance;
    return e;
}

} // namespace eng
