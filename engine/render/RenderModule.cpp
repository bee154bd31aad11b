/*
 * Gathers a frame from the components that have enlisted themselves and gives it to the backend in
 * two passes. render() builds the frame, then draws the scene, the lists of the standing sources
 * and the submitted lists; overlay() puts the labels on top and takes the stats. The two share
 * began_, so the frame is begun once whichever pass gets there first. Component lists hold bare
 * pointers, so a component must delist before it is destroyed.
 */
#include "engine/render/RenderModule.h"

#include "engine/core/DebugDraw.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace eng {

namespace {

// Erasing keeps the others in enlisting order, which decides between cameras of equal depth and
// picks the environment. An item that is not listed is ignored.
template <class T>
void removeFrom(std::vector<T*>& list, T& item)
{
    auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) list.erase(it);
}

RenderFrame::View::Clear viewClear(Camera::Clear c)
{
    switch (c) {
    case Camera::Clear::Sky: return RenderFrame::View::Clear::Sky;
    case Camera::Clear::Color: return RenderFrame::View::Clear::Color;
    case Camera::Clear::DepthOnly: return RenderFrame::View::Clear::DepthOnly;
    case Camera::Clear::Nothing: return RenderFrame::View::Clear::Nothing;
    }
    return RenderFrame::View::Clear::Sky;
}

} // namespace

void RenderModule::delist(Camera& c) { removeFrom(cameras_, c); }
void RenderModule::enlist(Renderer& r)
{
    // Makes a second enlist harmless. The pointer is compared too, because a slot number alone
    // could belong to another renderer.
    if (r.slot_ < renderers_.size() && renderers_[r.slot_] == &r) return;
    r.slot_ = renderers_.size();
    renderers_.push_back(&r);
}

void RenderModule::delist(Renderer& r)
{
    // A renderer that is not listed is left alone, so the destructor can delist again after
    // onDisable has done so.
    if (r.slot_ >= renderers_.size() || renderers_[r.slot_] != &r) return;
    // The last renderer fills the gap: removing A from [A, B, C] leaves [C, B], with C's slot now
    // 0. If r is itself the last, these writes change nothing, and kNoSlot has to be set after
    // them to remain.
    Renderer* last = renderers_.back();
    renderers_[r.slot_] = last;
    last->slot_ = r.slot_;
    renderers_.pop_back();
    r.slot_ = Renderer::kNoSlot;
}
void RenderModule::delist(Light& l) { removeFrom(lights_, l); }
void RenderModule::delist(Environment& e) { removeFrom(environments_, e); }

void RenderModule::setScreenSize(glm::ivec2 size)
{
    // Each side is at least 1 pixel, so 0 x 600 becomes 1 x 600. The overlay gets the same size
    // because it needs the height to flip y.
    screen_ = glm::max(size, glm::ivec2(1));
    overlay_.setScreenSize(glm::vec2(screen_));
}

std::shared_ptr<Material> RenderModule::sharedMaterial(const std::string& name, glm::vec4 color, glm::vec4 emission)
{
    // Colours match exactly, so the slightest difference makes a new Material. The key holds the
    // requested colours: if someone recolours a shared Material, later requests with the old
    // values still get that one.
    auto key = std::make_tuple(name, color.r, color.g, color.b, color.a, emission.r, emission.g, emission.b);
    auto it = materials_.find(key);
    if (it != materials_.end()) return it->second;
    auto m = std::make_shared<Material>(name);
    m->setColor(Material::kBaseColor, color);
    if (emission != glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)) m->setColor(Material::kEmissionColor, emission);
    materials_.emplace(std::move(key), m);
    return m;
}

const RenderFrame& RenderModule::buildFrame()
{
    frame_.clear();
    // The environment enlisted first wins; with none enabled the defaults apply.
    frame_.environment = environments_.empty() ? RenderFrame::Environment{} : environments_.front()->settings();

    // Cameras by depth (equal depths keep the order they were enabled in);
    // drawing starts at the last one that covers the whole window.
    std::vector<Camera*> order = cameras_;
    std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Earlier cameras would be painted over. With three cameras of which only the second covers
    // the window, first is 1 and two views are drawn; if none covers it, all three are.
    std::size_t first = 0;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i]->coversWindow()) first = i;
    const glm::vec2 screen(screen_);
    for (std::size_t i = first; i < order.size(); ++i) {
        const Camera& c = *order[i];
        RenderFrame::View v;
        v.view = c.viewMatrix();
        v.projection = c.projectionMatrix(screen);
        v.position = c.transform().position();
        v.nearPlane = c.nearClip;
        v.farPlane = c.farClip;
        v.fovYDeg = c.fieldOfView;
        v.viewport = c.viewport;
        v.clear = viewClear(c.clear);
        v.clearColor = c.backgroundColor;
        frame_.views.push_back(v);
    }
    // With no camera nothing can be seen, so draws, lights and lines stay empty.
    if (frame_.views.empty()) return frame_;

    frame_.draws.reserve(renderers_.size());
    for (Renderer* r : renderers_) {
        const std::optional<std::uint32_t> mesh = r->meshId();
        if (!mesh) continue;
        const Material& m = r->sharedMaterial();
        RenderFrame::Draw d;
        d.mesh = *mesh;
        d.model = r->transform().localToWorld();
        d.color = m.baseColor();
        d.emission = m.emission();
        d.castShadows = r->castShadows;
        frame_.draws.push_back(d);
    }
    for (Light* l : lights_) {
        RenderFrame::Light fl;
        fl.type = l->type == Light::Type::Directional ? RenderFrame::Light::Type::Directional
                  : l->type == Light::Type::Spot      ? RenderFrame::Light::Type::Spot
                                                      : RenderFrame::Light::Type::Point;
        fl.position = l->transform().position();
        fl.direction = l->transform().forward();
        fl.color = glm::vec3(l->color);
        fl.intensity = l->intensity;
        fl.range = l->range;
        fl.spotAngleDeg = l->spotAngle;
        fl.shadows = l->shadows;
        fl.glow = l->halo;
        frame_.lights.push_back(fl);
    }
    if (Engine::exists())
        if (const DebugDraw* dd = Engine::current().findModule<DebugDraw>(); dd && DebugDraw::enabled())
            for (const DebugDraw::Line& l : dd->lines()) frame_.lines.push_back({l.from, l.to, l.color});
    return frame_;
}

void RenderModule::render()
{
    if (backend_ || capture_) buildFrame();
    if (backend_) {
        backend_->beginFrame(screen_);
        began_ = true;
        backend_->drawScene(frame_, meshes_);
        for (const auto& source : sources_)
            if (const UiDrawList* list = source()) backend_->drawScreen(*list);
        for (const UiDrawList* list : screens_) backend_->drawScreen(*list);
    }
    // Done without a backend too, since the submitted lists need not outlive this pass.
    screens_.clear();
}

void RenderModule::overlay()
{
    if (backend_) {
        // Needed when render() has not begun the frame, for example because the backend was set
        // between the two passes.
        if (!began_) backend_->beginFrame(screen_);
        backend_->drawScreen(overlay_.drawList());
        // Read after the last draw so that the counts include the overlay.
        stats_ = backend_->stats();
    }
    began_ = false;
    overlay_.clear();
}

} // namespace eng
