/*
 * Keeps the render module's set of lights in step with enabling, disabling and destruction; the
 * destructor alone copes with a missing engine or module.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderModule.h"

namespace eng {

Light::Light(const Light& other) = default;

Light::~Light()
{
    if (Engine::exists())
        if (auto* m = Engine::current().findModule<RenderModule>()) m->delist(*this);
}

void Light::onEnable() { Engine::current().module<RenderModule>().enlist(*this); }
void Light::onDisable() { Engine::current().module<RenderModule>().delist(*this); }

} // namespace eng
