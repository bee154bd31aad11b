/*
 * Groups a frame's draws into batches that share a mesh and blending mode. build() sorts indices
 * rather than the draws, then fills the instance array in that order, so each batch is one
 * contiguous range.
 */
#include "engine/render/DrawPlan.h"

#include <algorithm>

namespace eng {

void DrawPlan::build(const std::vector<RenderFrame::Draw>& draws)
{
    instances_.clear();
    batches_.clear();
    order_.resize(draws.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Opaque before blended, then by mesh, shadow casters first within a mesh;
    // stable so equal keys keep submission order (deterministic output).
    auto key = [&](std::uint32_t i) {
        const RenderFrame::Draw& d = draws[i];
        const bool blended = d.color.a < 0.999f;
        // Mesh 3 gives 6 when opaque and casting, 7 when not casting; mesh 4 starts at 8. Bit 40
        // puts blended draws after these.
        return (std::uint64_t(blended) << 40) | (std::uint64_t(d.mesh) << 1) |
               std::uint64_t(!d.castShadows);
    };
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    instances_.reserve(draws.size());
    for (std::uint32_t i : order_) {
        const RenderFrame::Draw& d = draws[i];
        const bool blended = d.color.a < 0.999f;
        if (batches_.empty() || batches_.back().mesh != d.mesh || batches_.back().blended != blended) {
            Batch b;
            b.mesh = d.mesh;
            b.first = std::uint32_t(instances_.size());
            b.blended = blended;
            batches_.push_back(b);
        }
        Batch& b = batches_.back();
        ++b.count;
        // Casters sort first, so an opaque batch's casters are its first shadowCount instances.
        if (d.castShadows && !blended) ++b.shadowCount;
        instances_.push_back({d.model, d.color, glm::vec4(d.emission, 0.0f)});
    }
}

int DrawPlan::drawCallsForView(bool sky, bool shadows, bool halos) const
{
    // Three batches, two with casters, plus sky, halos and shadows make 1 + 1 + 3 + 2 = 7 calls.
    int calls = (sky ? 1 : 0) + (halos ? 1 : 0) + int(batches_.size());
    if (shadows)
        for (const Batch& b : batches_) calls += b.shadowCount > 0 ? 1 : 0;
    return calls;
}

} // namespace eng
