/*
 * Checks how a frame's draws are grouped into instanced batches. Each test builds a plan from
 * hand-made draws, then reads the batches, the instance array they index into and the draw calls
 * counted for a view. The x of each draw's matrix serves as its label.
 */
#include "engine/render/DrawPlan.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

RenderFrame::Draw draw(std::uint32_t mesh, float x, bool shadows = true, float alpha = 1.0f)
{
    RenderFrame::Draw d;
    d.mesh = mesh;
    d.model[3] = glm::vec4(x, 0, 0, 1);
    d.castShadows = shadows;
    d.color.a = alpha;
    return d;
}

TEST(DrawPlan, OneBatchPerMeshOpaqueFirstCastersFirst)
{
    DrawPlan plan;
    plan.build({draw(1, 0), draw(0, 1, false), draw(1, 2, true, 0.5f), draw(0, 3), draw(1, 4, false),
                draw(1, 5)});
    ASSERT_EQ(plan.batches().size(), 3u);
    const auto& b = plan.batches();
    EXPECT_EQ(b[0].mesh, 0u);
    EXPECT_EQ(b[0].count, 2u);
    EXPECT_EQ(b[0].shadowCount, 1u);
    EXPECT_EQ(b[1].mesh, 1u);
    EXPECT_EQ(b[1].count, 3u);
    EXPECT_EQ(b[1].shadowCount, 2u);
    EXPECT_TRUE(b[2].blended);
    EXPECT_EQ(b[2].shadowCount, 0u);
    // Casters lead their batch and keep submission order.
    const auto& in = plan.instances();
    EXPECT_EQ(in[b[0].first].model[3].x, 3.0f);
    EXPECT_EQ(in[b[0].first + 1].model[3].x, 1.0f);
    EXPECT_EQ(in[b[1].first].model[3].x, 0.0f);
    EXPECT_EQ(in[b[1].first + 1].model[3].x, 5.0f);
    EXPECT_EQ(in[b[1].first + 2].model[3].x, 4.0f);
    // Three batches, two of them with casters, plus one call for each of two extras; with every
    // flag off just the three batches remain.
    EXPECT_EQ(plan.drawCallsForView(true, true, true), 1 + 1 + 3 + 2);
    EXPECT_EQ(plan.drawCallsForView(false, false, false), 3);
}

TEST(DrawPlan, EmptyFrame)
{
    DrawPlan plan;
    plan.build({});
    EXPECT_TRUE(plan.batches().empty());
    // With no batches, one call is still counted under these flags.
    EXPECT_EQ(plan.drawCallsForView(true, true, false), 1);
}

} // namespace
} // namespace eng
