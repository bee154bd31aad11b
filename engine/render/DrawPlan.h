#pragma once
// Turns a frame's draws into instanced batches: one batch per mesh for the
// opaque pass (and the same ranges' shadow casters for the shadow pass), then
// one per mesh for blended draws. The backend uploads `instances()` once per
// frame and issues one instanced draw call per batch.
#include "engine/render/RenderFrame.h"

#include <cstdint>
#include <vector>

namespace eng {

class DrawPlan {
public:
    // Per-instance data as the backend's vertex shader reads it.
    struct Instance {
        glm::mat4 model{1.0f};
        glm::vec4 color{1.0f};
        glm::vec4 emission{0.0f};
    };
    struct Batch {
        std::uint32_t mesh = 0;
        std::uint32_t first = 0;   // into instances()
        std::uint32_t count = 0;
        std::uint32_t shadowCount = 0;  // the first shadowCount instances cast shadows
        bool blended = false;
    };

    void build(const std::vector<RenderFrame::Draw>& draws);

    const std::vector<Instance>& instances() const { return instances_; }
    const std::vector<Batch>& batches() const { return batches_; }
    // Draw calls of one view: shadow batches (when the sun casts shadows), the
    // sky, the batches, the light halos.
    int drawCallsForView(bool sky, bool shadows, bool halos) const;

private:
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    std::vector<std::uint32_t> order_;
};

} // namespace eng
