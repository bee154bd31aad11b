#pragma once
// What the render module hands a frame to. The GL backend (eng_render_gl)
// implements it; headless runs have none and only build the frame data.
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiDrawList.h"

#include <glm/glm.hpp>

namespace eng {

class RenderBackend {
public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int views = 0;
        int screenQuads = 0;
    };

    virtual ~RenderBackend() = default;
    // Starts a frame on a framebuffer of this many pixels; resets the stats.
    virtual void beginFrame(glm::ivec2 framebufferSize) = 0;
    // The 3D scene: every view of the frame in order.
    virtual void drawScene(const RenderFrame& frame, MeshLibrary& meshes) = 0;
    // Screen-space items over whatever is drawn already (widgets, overlay).
    virtual void drawScreen(const UiDrawList& list) = 0;
    // Counts since beginFrame.
    virtual Stats stats() const = 0;
};

} // namespace eng
