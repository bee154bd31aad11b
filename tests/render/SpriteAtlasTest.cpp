#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(SpriteAtlas, EverySpriteHasACellWithInk)
{
    SpriteAtlas a;
    EXPECT_EQ(a.pixels().size(), size_t(a.width() * a.height()));
    for (const std::string& n : SpriteAtlas::names()) {
        SCOPED_TRACE(n);
        const auto uv = a.uvRect(n);
        ASSERT_TRUE(uv.has_value());
        EXPECT_LT(uv->x, uv->z);
        EXPECT_LT(uv->y, uv->w);
        float ink = 0.0f;
        for (float y = 0.05f; y < 1.0f; y += 0.1f)
            for (float x = 0.05f; x < 1.0f; x += 0.1f) ink += a.coverage(n, {x, y});
        EXPECT_GT(ink, 5.0f);
    }
    EXPECT_FALSE(a.uvRect("nope").has_value());
    EXPECT_EQ(a.coverage("nope", {0.5f, 0.5f}), 0.0f);
}

TEST(SpriteAtlas, ShapesPointTheRightWay)
{
    SpriteAtlas a;
    // Arrow heads: the tip side is inked near the middle row, the tail corner is not.
    EXPECT_GT(a.coverage("arrow-right", {0.9f, 0.5f}), 0.5f);
    EXPECT_LT(a.coverage("arrow-right", {0.1f, 0.85f}), 0.5f);
    EXPECT_GT(a.coverage("arrow-left", {0.1f, 0.5f}), 0.5f);
    EXPECT_LT(a.coverage("arrow-left", {0.9f, 0.85f}), 0.5f);
    // Steering wheel: rim and hub inked, the gap between them above the hub empty,
    // a spoke below it (y up) so the turn shows.
    EXPECT_GT(a.coverage("wheel", {0.5f, 0.5f}), 0.5f);
    EXPECT_GT(a.coverage("wheel", {0.5f, 0.93f}), 0.5f);
    EXPECT_LT(a.coverage("wheel", {0.5f, 0.75f}), 0.5f);
    EXPECT_GT(a.coverage("wheel", {0.5f, 0.25f}), 0.5f);
}

} // namespace
} // namespace eng
