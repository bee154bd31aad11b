#pragma once
// Draws one built-in mesh with a material at its object's transform.
// Renderers whose scene data gives the same material name and colours share
// one Material; material() makes this renderer's own instance on first use,
// so writing it (an obstacle's blink) changes this renderer only.
#include "engine/core/Behaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/render/Material.h"
#include "engine/render/MeshName.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace eng {

// The material a renderer draws with: the shared one, or its own instance,
// which a copy of the renderer copies in turn (a copy shares a shared one).
struct RendererMaterial {
    RendererMaterial() = default;
    RendererMaterial(const RendererMaterial& o)
        : material_(o.own_ && o.material_ ? std::make_shared<Material>(*o.material_) : o.material_), own_(o.own_)
    {
    }
    RendererMaterial& operator=(const RendererMaterial&) = delete;

    std::shared_ptr<Material> material_;
    bool own_ = false;
};

// The mesh library id of the mesh name, looked up on first draw.
struct RendererMeshCache {
    std::optional<std::uint32_t> meshId_;
    std::string meshIdName_;
    bool meshReported_ = false;
};

class Renderer : public Behaviour, private RendererMaterial, private NotCopied<RendererMeshCache> {
public:
    MeshName mesh;                         // "box", "wheel", ...
    std::string materialName = "Default";  // renderers with equal name and colours share
    glm::vec4 color{1.0f};                 // the shared material's "_BaseColor"
    glm::vec4 emission{0.0f, 0.0f, 0.0f, 1.0f};  // its "_EmissionColor" (rgb added unlit)
    bool castShadows = true;

    Renderer() = default;
    Renderer(const Renderer& other) = default;
    ~Renderer() override;

    // This renderer's own instance (made from the shared one on first call).
    Material& material();
    // The material this renderer draws with now: its own instance once made,
    // else the shared one. Writes to the shared one reach every sharer.
    Material& sharedMaterial();
    void setSharedMaterial(std::shared_ptr<Material> m);
    bool hasOwnMaterial() const { return own_; }

    // The mesh library id, or nullopt (logged once) when the name is unknown.
    std::optional<std::uint32_t> meshId();

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace eng
