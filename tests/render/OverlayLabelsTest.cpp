/*
 * Checks how text labels become draw items. Callers give rectangles with y running down from the
 * top of the screen, while the items hold a centre with y running up, so the tests convert between
 * the two using the screen height. Items pile up in one draw list until it is cleared.
 */
#include "engine/render/OverlayLabels.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(OverlayLabels, UpperLeftLabelHangsFromTheRectangleTop)
{
    OverlayLabels o;
    o.setScreenSize({1280, 720});
    // The frame-time label on a 720-pixel screen: font 28, rectangle 14 high.
    OverlayLabels::Style st;
    // Integer division: 1440 / 50 is 28, and 1440 / 100 below is 14. The line is thus taller than
    // its rectangle and must hang from the top edge, not be centred or cut.
    st.fontSize = (2 * 720) / 50;
    st.color = {0, 1, 0, 1};
    o.label({10, 10, 1280, (2 * 720) / 100}, "16.7 ms (60 fps)", st);
    ASSERT_EQ(o.drawList().items.size(), 1u);
    const UiDrawItem& it = o.drawList().items[0];
    EXPECT_EQ(it.kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(it.align, -1);
    EXPECT_FLOAT_EQ(it.fontSize, 28.0f);
    EXPECT_EQ(it.color, glm::vec4(0, 1, 0, 1));
    const float lh = 28.0f * OverlayLabels::kLineHeight;
    EXPECT_NEAR(it.center.y + lh * 0.5f, 710.0f, 1e-3f);  // top edge 10 px below the screen top
    EXPECT_NEAR(it.center.x - it.size.x * 0.5f, 10.0f, 1e-3f);
}

TEST(OverlayLabels, AnchorsPlaceTheLine)
{
    struct Case {
        OverlayLabels::Anchor anchor;
        int align;
        float top;  // y-down top of the line
    } cases[] = {
        {OverlayLabels::Anchor::UpperLeft, -1, 100},
        {OverlayLabels::Anchor::MiddleCenter, 0, 100 + (50 - 20 * OverlayLabels::kLineHeight) * 0.5f},
        {OverlayLabels::Anchor::LowerRight, 1, 150 - 20 * OverlayLabels::kLineHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.anchor));
        OverlayLabels o;
        o.setScreenSize({800, 600});
        OverlayLabels::Style st;
        st.anchor = c.anchor;
        st.fontSize = 20;
        o.label({50, 100, 300, 50}, "x", st);
        const UiDrawItem& it = o.drawList().items.at(0);
        EXPECT_EQ(it.align, c.align);
        // Turns the item's upper edge back into a distance from the screen top: for UpperLeft it
        // lies at y = 500, and 600 - 500 = 100.
        EXPECT_NEAR(600.0f - (it.center.y + it.size.y * 0.5f), c.top, 1e-3f);
    }
}

TEST(OverlayLabels, EmptyTextAndDefaultsAndClear)
{
    OverlayLabels o;
    // Empty text adds no item at all, not an empty one.
    o.label({0, 0, 10, 10}, "", {});
    EXPECT_TRUE(o.drawList().items.empty());
    o.label({0, 0, 10, 10}, "a", {});
    EXPECT_FLOAT_EQ(o.drawList().items.at(0).fontSize, float(OverlayLabels::kDefaultFontSize));
    o.clear();
    EXPECT_TRUE(o.drawList().items.empty());
}

} // namespace
} // namespace eng
