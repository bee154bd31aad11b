/*
 * Feeds short draw lists to a fresh UiBatcher and reads back the vertices it built, with a stub
 * text source so that no font is needed. A quad takes four vertices in a row, so the n-th drawn
 * quad starts at vertex 4n. Skipped items take no slot, which is why the tests check the quad
 * count before indexing.
 */
#include "engine/render/UiBatcher.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Every line is 10 pixels per character wide and 20 high.
class FixedText : public UiTextSource {
public:
    std::optional<Line> line(const UiDrawItem& item) override
    {
        // Counted before the empty check, so a request for empty text shows up in the total too.
        ++calls;
        if (item.text.empty()) return std::nullopt;
        return Line{{0, 0, 0.5f, 0.25f}, {10.0f * float(item.text.size()), 20.0f}};
    }
    int calls = 0;
};

UiDrawItem rect(glm::vec2 c, glm::vec2 s, float rot = 0.0f)
{
    UiDrawItem i;
    i.center = c;
    i.size = s;
    i.rotationDeg = rot;
    return i;
}

TEST(UiBatcher, QuadsTurnAboutTheirCentre)
{
    SpriteAtlas atlas;
    UiBatcher b(atlas);
    FixedText text;
    UiDrawList list;
    list.items.push_back(rect({100, 100}, {40, 20}));
    list.items.push_back(rect({100, 100}, {40, 20}, 90.0f));
    b.add(list, text);
    ASSERT_EQ(b.quadCount(), 2u);
    const auto& v = b.vertices();
    // Shapes get a pixel of margin for the smoothed edge.
    EXPECT_NEAR(v[0].position.x, 79.0f, 1e-4f);
    // Half the height plus the one-pixel margin: 100 - 10 - 1 = 89. The local position includes
    // that margin, while halfSize keeps the true 20 by 10.
    EXPECT_NEAR(v[0].position.y, 89.0f, 1e-4f);
    EXPECT_NEAR(v[0].local.x, -21.0f, 1e-4f);
    EXPECT_EQ(v[0].halfSize, glm::vec2(20, 10));
    // Turned 90 degrees counter-clockwise: the lower-left corner goes to the lower right.
    EXPECT_NEAR(v[4].position.x, 111.0f, 1e-4f);
    // The padded corner offset (-21, -11) turns into (11, -21), which puts it at (111, 79).
    EXPECT_NEAR(v[4].position.y, 79.0f, 1e-4f);
    EXPECT_EQ(b.indices().size(), 12u);
}

TEST(UiBatcher, TextAlignsInItsBoxAndSkipsWhatCannotDraw)
{
    SpriteAtlas atlas;
    UiBatcher b(atlas);
    FixedText text;
    UiDrawList list;
    for (int align : {-1, 0, 1}) {
        UiDrawItem t = rect({200, 50}, {100, 30});
        t.kind = UiDrawItem::Kind::Text;
        t.text = "abcd";  // 40 wide
        t.align = align;
        list.items.push_back(t);
    }
    UiDrawItem empty = list.items[0];
    empty.text.clear();
    list.items.push_back(empty);
    UiDrawItem invisible = list.items[0];
    invisible.color.a = 0.0f;
    list.items.push_back(invisible);
    b.add(list, text);
    ASSERT_EQ(b.quadCount(), 3u);
    // Three aligned items plus the empty one, which is asked for but yields no quad.
    EXPECT_EQ(text.calls, 4);  // the invisible one is never rasterised
    // The box runs from x = 150 to 250 and the text is 40 wide: 150 at the left, 200 - 20 = 180
    // centred, 250 - 40 = 210 at the right. Text gets no edge margin.
    const float left[] = {150.0f, 180.0f, 210.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(b.vertices()[size_t(i) * 4].position.x, left[i], 1e-4f);
        EXPECT_EQ(b.vertices()[size_t(i) * 4].mode, float(UiBatcher::Text));
    }
}

TEST(UiBatcher, SpritesUseTheAtlasAndUnknownNamesFallBackToRects)
{
    SpriteAtlas atlas;
    UiBatcher b(atlas);
    FixedText text;
    UiDrawList list;
    UiDrawItem s = rect({0, 0}, {64, 64});
    s.kind = UiDrawItem::Kind::Sprite;
    s.sprite = "wheel";
    list.items.push_back(s);
    s.sprite = "no-such-sprite";
    list.items.push_back(s);
    b.add(list, text);
    ASSERT_EQ(b.quadCount(), 2u);
    EXPECT_EQ(b.vertices()[0].mode, float(UiBatcher::Sprite));
    EXPECT_EQ(b.vertices()[4].mode, float(UiBatcher::Shape));
    ASSERT_EQ(b.unknownSprites().size(), 1u);
    EXPECT_EQ(b.unknownSprites()[0], "no-such-sprite");
}

TEST(UiBatcher, RoundedCornersAreClampedToTheShortSide)
{
    SpriteAtlas atlas;
    UiBatcher b(atlas);
    FixedText text;
    UiDrawList list;
    UiDrawItem r = rect({0, 0}, {100, 20});
    r.kind = UiDrawItem::Kind::RoundedRect;
    // Half the short side is 20 / 2 = 10, so a radius of 50 comes out as 10.
    r.cornerRadius = 50.0f;
    list.items.push_back(r);
    b.add(list, text);
    EXPECT_FLOAT_EQ(b.vertices()[0].radius, 10.0f);
}

} // namespace
} // namespace eng
