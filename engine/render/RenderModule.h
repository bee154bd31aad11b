#pragma once
// The render pass of the frame. Keeps the enabled cameras, renderers, lights
// and environments (they enlist themselves while enabled), builds a
// RenderFrame from them after the late pass and hands it to the backend with
// the screen lists submitted this frame; the overlay pass then draws the
// overlay labels last. Without a backend (headless runs) nothing is built
// unless frame capture is on (tests, benchmarks).
#include "engine/core/Module.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/OverlayLabels.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace eng {

class Camera;
class Renderer;
class Light;
class Environment;
class Material;

class RenderModule : public Module {
public:
    // After every other module's render pass (widgets build their lists there).
    int order() const override { return 1000; }
    void render() override;
    void overlay() override;

    // The backend stays the caller's; clear it (nullptr) before destroying it.
    void setBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* backend() const { return backend_; }
    void setScreenSize(glm::ivec2 size);
    glm::ivec2 screenSize() const { return screen_; }
    void setCaptureFrames(bool on) { capture_ = on; }

    // Screen-space lists drawn over the 3D scene this frame, in submission
    // order; the list must stay alive until the frame's render pass ends.
    void submitScreen(const UiDrawList& list) { screens_.push_back(&list); }
    // A list to draw every frame (the widget layer's), asked for at render time.
    void addScreenSource(std::function<const UiDrawList*()> source) { sources_.push_back(std::move(source)); }

    OverlayLabels& overlayLabels() { return overlay_; }
    MeshLibrary& meshes() { return meshes_; }
    // The shared material for a renderer's scene look.
    std::shared_ptr<Material> sharedMaterial(const std::string& name, glm::vec4 color, glm::vec4 emission);

    // Builds the frame data now (what render() hands the backend).
    const RenderFrame& buildFrame();
    const RenderFrame& lastFrame() const { return frame_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    RenderBackend::Stats lastStats() const { return stats_; }

    // Enlisting, called by the components.
    void enlist(Camera& c) { cameras_.push_back(&c); }
    // A renderer keeps its place in the list, so leaving it is a swap with the
    // last (the gathering order of the others may change).
    void enlist(Renderer& r);
    void enlist(Light& l) { lights_.push_back(&l); }
    void enlist(Environment& e) { environments_.push_back(&e); }
    void delist(Camera& c);
    void delist(Renderer& r);
    void delist(Light& l);
    void delist(Environment& e);

private:
    RenderBackend* backend_ = nullptr;
    glm::ivec2 screen_{1280, 720};
    bool capture_ = false;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Environment*> environments_;
    std::vector<const UiDrawList*> screens_;
    std::vector<std::function<const UiDrawList*()>> sources_;
    OverlayLabels overlay_;
    MeshLibrary meshes_;
    std::map<std::tuple<std::string, float, float, float, float, float, float, float>, std::shared_ptr<Material>>
        materials_;
    RenderFrame frame_;
    RenderBackend::Stats stats_;
    bool began_ = false;
};

} // namespace eng
