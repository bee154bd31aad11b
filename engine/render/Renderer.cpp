/*
 * Enlists the renderer with the RenderModule while it is enabled, and resolves its material and
 * mesh id only when they are asked for. Once fetched, the material is kept, so later edits to
 * materialName, color or emission do not reach it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderModule.h"

namespace eng {

Renderer::~Renderer()
{
    if (Engine::exists())
        if (auto* m = Engine::current().findModule<RenderModule>()) m->delist(*this);
}

void Renderer::onEnable() { Engine::current().module<RenderModule>().enlist(*this); }
void Renderer::onDisable() { Engine::current().module<RenderModule>().delist(*this); }

Material& Renderer::sharedMaterial()
{
    if (!material_) material_ = Engine::current().module<RenderModule>().sharedMaterial(materialName, color, emission);
    return *material_;
}

Material& Renderer::material()
{
    // The shared Material is copied before the pointer is replaced, so the other renderers keep
    // theirs untouched.
    if (!own_) {
        const Material& shared = sharedMaterial();
        auto instance = std::make_shared<Material>(shared);
        instance->setName(shared.name() + " (instance)");
        material_ = std::move(instance);
        own_ = true;
    }
    return *material_;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m)
{
    // Drops any own instance. Passing null makes the next sharedMaterial() call fetch from the
    // module again.
    material_ = std::move(m);
    own_ = false;
}

std::optional<std::uint32_t> Renderer::meshId()
{
    // An unknown name costs one lookup and one log line, then stays quiet until the name changes.
    if (meshIdName_ != mesh.name || (!meshId_ && !meshReported_)) {
        meshIdName_ = mesh.name;
        meshId_ = Engine::current().module<RenderModule>().meshes().find(mesh.name);
        meshReported_ = false;
        if (!meshId_) {
            meshReported_ = true;
            Log::format("Renderer on {}: no mesh named '{}'; it draws nothing (use box, plane, cylinder, sphere, "
                        "wedge, roundedbox or wheel)",
                        object().path(), mesh.name);
        }
    }
    return meshId_;
}

} // namespace eng
