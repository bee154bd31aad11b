/*
 * Checks where UI rectangles land on the screen and what the UI hands on for drawing. A test loads
 * a scene from JSON text, runs frames, then compares ScreenRect places or draw items with numbers
 * worked out by hand. Screen coordinates have their origin at the bottom left with y growing
 * upwards, and canvas units become pixels through the canvas's scale factor. Changes made through
 * a rectangle's own setters are read back at once; screen size, hierarchy and canvas changes are
 * checked after a frame. The last tests also send touches and keys, because hits depend on the
 * same places.
 */
#include "UiFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"

#include <functional>


using namespace uitest;

namespace {

// Four ways to place a rectangle: Corner hangs from the bottom right by its own corner, Panel
// stretches with its parent less a margin, Top hangs from Panel's upper edge, and Wheel sits at a
// fixed offset from the bottom left. At 1280 x 720 the scale is 1, so the numbers here are pixels.
// Several tests share this scene, and changing a number shifts their expected values.
const char* kLayoutScene = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"class": "Canvas", "referenceSize": [1280, 720]}], "children": [
    {"name": "Corner", "rect": {"anchorMin": [1,0], "anchorMax": [1,0], "pivot": [1,0],
                                "anchoredPosition": [-20,20], "sizeDelta": [100,50]}},
    {"name": "Panel", "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [-40,-40]},
     "children": [{"name": "Top", "rect": {"anchorMin": [0.5,1], "anchorMax": [0.5,1], "pivot": [0.5,1],
                                           "anchoredPosition": [0,-10], "sizeDelta": [200,60]}}]},
    {"name": "Wheel", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [200,150], "sizeDelta": [100,20]}}
  ]}
]})";

// Compares by distance, since layout arithmetic is in floats. A failure is reported at this line
// and not at the caller's, so both points are printed and loops add a SCOPED_TRACE.
void near2(glm::vec2 a, glm::vec2 b) { EXPECT_LT(glm::length(a - b), 1e-3f) << a.x << "," << a.y << " vs " << b.x << "," << b.y; }

} // namespace

// gtest builds a new fixture for each test, so every test starts with its own engine and a 1280 x
// 720 screen.
class Layout : public UiTest {};

TEST_F(Layout, AnchorsPivotAndSizeGiveScreenPlaces)
{
    show(kLayoutScene);
    // The cast relies on the object having a "rect" in the scene: such an object's transform is a
    // ScreenRect.
    auto& corner = *dynamic_cast<eng::ScreenRect*>(&obj("Canvas/Corner").transform());
    near2(corner.screenCenter(), {1280 - 20 - 50, 20 + 25});
    near2(glm::vec2(corner.position()), {1260, 20});  // world position is the pivot's screen position

    auto& panel = *dynamic_cast<eng::ScreenRect*>(&obj("Canvas/Panel").transform());
    // Anchors at opposite corners make sizeDelta an addition to the parent's size: 1280 - 40 by
    // 720 - 40.
    near2(panel.size(), {1240, 680});
    auto& top = *dynamic_cast<eng::ScreenRect*>(&obj("Canvas/Panel/Top").transform());
    // Panel's upper edge is at 720 - 20 = 700. Top's pivot, the middle of its own upper edge,
    // hangs 10 below at 690, and half its height of 60 puts the centre at 660.
    near2(top.screenCenter(), {640, 720 - 20 - 10 - 30});

    // The pivot stays at 690 and the rectangle grows downwards from it, so the centre drops to
    // 650. No frame runs in between.
    top.setSizeDelta({300, 80});
    near2(top.screenCenter(), {640, 720 - 20 - 10 - 40});
    // Panel's margin grows from 20 to 50 a side, so its upper edge is at 670, Top's pivot at 660
    // and Top's centre at 620.
    panel.setSizeDelta({-100, -100});  // the child follows its parent at once
    near2(top.screenCenter(), {640, 720 - 50 - 10 - 40});
}

TEST_F(Layout, TheCanvasScalesWithTheScreen)
{
    show(kLayoutScene);
    struct Case {
        glm::ivec2 screen;
        float scale;
    };
    // The last case has a width ratio of 1 and a height ratio of 2. The scale is their geometric
    // mean, sqrt(1 * 2), about 1.414, and not the plain average of 1.5.
    const Case cases[] = {{{1280, 720}, 1.0f}, {{2560, 1440}, 2.0f}, {{640, 360}, 0.5f},
                          {{1280, 1440}, std::sqrt(2.0f)}};  // match halfway between width and height
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        input().setScreenSize(c.screen.x, c.screen.y);
        frame();
        auto& canvas = comp<eng::Canvas>("Canvas");
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
        auto& wheel = *dynamic_cast<eng::ScreenRect*>(&obj("Canvas/Wheel").transform());
        near2(glm::vec2(wheel.position()), glm::vec2(200, 150) * c.scale);
        near2(wheel.screenSize(), glm::vec2(100, 20) * c.scale);
        auto& corner = *dynamic_cast<eng::ScreenRect*>(&obj("Canvas/Corner").transform());
        // The anchor follows the real screen edge and only the offset is scaled: on 2560 x 1440
        // the pivot is at 2560 - 40 = 2520, 40 up.
        near2(glm::vec2(corner.position()), glm::vec2(float(c.screen.x) - 20 * c.scale, 20 * c.scale));
    }
}

// Straight, the rectangle spans x 150 to 250 and y 140 to 160; turned, x 190 to 210 and y 100 to
// 200. The point (250, 160) is exactly a corner and counts as inside, so the edges belong to the
// rectangle.
TEST_F(Layout, RotatedRectangleContainsScreenPoints)
{
    show(kLayoutScene);
    auto& wheel = *dynamic_cast<eng::ScreenRect*>(&obj("Canvas/Wheel").transform());
    struct Case {
        glm::vec2 p;
        bool straight, turned;
    };
    // 100 x 20 around (200, 150); turned 90 degrees it is 20 wide and 100 high.
    const Case cases[] = {
        {{200, 150}, true, true},  {{249, 150}, true, false}, {{250, 160}, true, false},
        {{200, 195}, false, true}, {{251, 150}, false, false}, {{205, 210}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p.x) + "," + std::to_string(c.p.y));
        // Set back for every point, because the previous pass left the wheel turned. The last pass
        // leaves it at 90 degrees, which the checks after the loop depend on.
        wheel.setLocalEulerAngles({0, 0, 0});
        EXPECT_EQ(wheel.containsScreenPoint(c.p), c.straight);
        wheel.setLocalEulerAngles({0, 0, 90});
        EXPECT_EQ(wheel.containsScreenPoint(c.p), c.turned);
    }
    EXPECT_NEAR(wheel.screenRotationDeg(), 90.0f, 1e-3f);
    near2(glm::vec2(wheel.position()), {200, 150});  // turning does not move the centre
}

TEST_F(Layout, ADirectMoveOfTheTransformIsKept)
{
    show(kLayoutScene);
    auto& wheel = *dynamic_cast<eng::ScreenRect*>(&obj("Canvas/Wheel").transform());
    // Writing the local position has to be carried back into anchoredPosition: (200, 150) + (30,
    // -10) = (230, 140). Otherwise a layout working from the old anchored value would put the
    // wheel back, which the frame below would show.
    wheel.setLocalPosition(wheel.localPosition() + glm::vec3(30, -10, 0));
    near2(wheel.anchoredPosition(), {230, 140});
    frame();
    near2(glm::vec2(wheel.position()), {230, 140});
}

TEST_F(Layout, RunnerFindsWidgetsAndTheirCentres)
{
    show(kLayoutScene);
    // The lookup takes a bare name, not a path as obj() does, and gives null when no widget has
    // it.
    eng::SceneObject* corner = eng::Ui::findWidget("Corner");
    ASSERT_TRUE(corner);
    auto c = eng::Ui::screenCenter(*corner);
    ASSERT_TRUE(c);
    near2(*c, {1210, 45});
    EXPECT_EQ(eng::Ui::findWidget("Nobody"), nullptr);
}

TEST_F(Layout, DrawItemsCarryTheirKindAndScaleWithTheCanvas)
{
    input().setScreenSize(2560, 1440);  // scale 2
    // Back comes first in the text but has the higher sortOrder, so Front's items are expected
    // ahead of it. Neither canvas names a reference size; the default one gives the scale of 2
    // here.
    show(R"({"objects": [
      {"name": "Back", "rect": {}, "components": [{"class": "Canvas", "sortOrder": 1}], "children": [
        {"name": "Top", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [10,10], "sizeDelta": [10,10]},
         "components": [{"class": "Image", "color": "#FF0000"}]}]},
      {"name": "Front", "rect": {}, "components": [{"class": "Canvas"}], "children": [
        {"name": "Round", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [100,100], "sizeDelta": [80,40]},
         "components": [{"class": "Image", "cornerRadius": 6}],
         "children": [{"name": "Name", "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0]},
                       "components": [{"class": "RtlText", "text": "سلام", "fontSize": 20, "bold": true}]}]},
        {"name": "Wheel", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [300,100], "sizeDelta": [100,100]},
         "rotation": [0, 0, 30], "components": [{"class": "Image", "sprite": "wheel"}]},
        {"name": "Empty", "rect": {}, "components": [{"class": "Text"}]}
      ]}
    ]})");
    frame();
    const auto& items = ui().drawList().items;
    // The four are Round, its child Name, Wheel and Top, in that order. This is an ASSERT because
    // the lines below index into the list.
    ASSERT_EQ(items.size(), 4u) << "an empty label draws nothing";
    using K = eng::UiDrawItem::Kind;
    EXPECT_EQ(items[0].kind, K::RoundedRect);
    EXPECT_EQ(items[0].center, glm::vec2(200, 200));
    EXPECT_EQ(items[0].size, glm::vec2(160, 80));
    // Lengths inside an item are scaled as well as its place: radius 6 becomes 12, and font size
    // 20 becomes 40 further down.
    EXPECT_EQ(items[0].cornerRadius, 12.0f);
    EXPECT_EQ(items[1].kind, K::Text);
    EXPECT_EQ(items[1].text, "سلام");
    EXPECT_TRUE(items[1].rightToLeft);
    EXPECT_TRUE(items[1].bold);
    EXPECT_EQ(items[1].align, 1);
    EXPECT_EQ(items[1].fontSize, 40.0f);
    EXPECT_EQ(items[2].kind, K::Sprite);
    EXPECT_EQ(items[2].sprite, "wheel");
    EXPECT_NEAR(items[2].rotationDeg, 30.0f, 1e-3f);
    EXPECT_EQ(items[3].color, glm::vec4(1, 0, 0, 1)) << "the canvas with the higher sortOrder draws last";
}

TEST_F(Layout, ACanvasWithoutARectIsReportedOnce)
{
    // The object has no "rect", so the canvas has no rectangle to lay out. Two frames are run to
    // show that the message is not repeated with each of them.
    show(R"({"objects": [{"name": "Bare", "components": [{"class": "Canvas"}]}]})");
    frame();
    frame();
    int lines = 0;
    for (const auto& l : eng::Log::captured()) lines += l.find("Canvas on /Bare") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(Layout, ACanvasInsideACanvasIsARectangleWithItsOwnOrder)
{
    input().setScreenSize(2560, 1440);
    // Popup and Later cover the same square. Sibling order alone would put Later on top, so only
    // Popup's sortOrder of 5 can give it the press.
    show(R"({"objects": [
      {"name": "Events", "components": [{"class": "EventSystem"}]},
      {"name": "Root", "rect": {}, "components": [{"class": "Canvas"}], "children": [
        {"name": "Popup", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [100,100], "sizeDelta": [100,100]},
         "components": [{"class": "Canvas", "sortOrder": 5}, {"class": "Image"}, {"class": "Recorder", "label": "Popup"}]},
        {"name": "Later", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [100,100], "sizeDelta": [100,100]},
         "components": [{"class": "Image"}, {"class": "Recorder", "label": "Later"}]}
      ]}
    ]})");
    frame();
    auto& popup = *dynamic_cast<eng::ScreenRect*>(&obj("Root/Popup").transform());
    // The inner canvas keeps its own anchors and size instead of filling the screen, and the scale
    // of 2 is applied once: 100 becomes 200, not 400.
    near2(popup.screenCenter(), {200, 200});
    near2(popup.screenSize(), {200, 200});
    down(1, {200, 200});
    up(1, {200, 200});
    EXPECT_EQ(take(), (std::vector<std::string>{"Popup.down", "Popup.up", "Popup.click"})) << "the higher order is on top";
}

// Layout is not redone every frame: each change that moves a rectangle's place
// must reach it by the next frame on its own.
TEST_F(Layout, EveryChangeOfPlaceIsLaidOutByTheNextFrame)
{
    // Dot sits on the upper right corner of Box, which fills its parent. Under Left that corner is
    // (200, 200); under Right, pinned to the canvas's upper right, it is (1280, 720). Only Dot has
    // an Image, so Box is the plain parent that draws nothing.
    const char* scene = R"({"objects": [
      {"name": "Events", "components": [{"class": "EventSystem"}]},
      {"name": "Canvas", "rect": {}, "components": [{"class": "Canvas"}], "children": [
        {"name": "Left", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "pivot": [0,0], "sizeDelta": [200,200]},
         "children": [{"name": "Box", "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0]},
                       "children": [{"name": "Dot", "rect": {"anchorMin": [1,1], "anchorMax": [1,1], "sizeDelta": [10,10]},
                                     "components": [{"class": "Image"}]}]}]},
        {"name": "Right", "rect": {"anchorMin": [1,1], "anchorMax": [1,1], "pivot": [1,1], "sizeDelta": [400,100]}}
      ]}
    ]})";
    struct Case {
        const char* what;
        std::function<void()> change;
        // Looked up after the change, so it names the object's new place in the hierarchy.
        const char* path;
        glm::vec2 centre;  // after the frame
    };
    auto rect = [&](const char* path) -> eng::ScreenRect& { return *eng::ScreenRect::of(obj(path).transform()); };
    // Passing false to setParent keeps the anchors and offsets and not the place on screen, so Dot
    // moves to the new parent's corner. Halving the reference size and doubling the screen both
    // give scale 2, hence (400, 400) in the last two cases.
    const std::vector<Case> cases = {
        {"nothing", [] {}, "Canvas/Left/Box/Dot", {200, 200}},
        {"a drawn rectangle hung elsewhere", [&] { obj("Canvas/Left/Box/Dot").setParent(&obj("Canvas/Right"), false); },
         "Canvas/Right/Dot", {1280, 720}},
        {"a plain parent of a drawn one hung elsewhere",
         [&] { obj("Canvas/Left/Box").setParent(&obj("Canvas/Right"), false); }, "Canvas/Right/Box/Dot", {1280, 720}},
        {"a drawn rectangle hung elsewhere while hidden, then shown",
         [&] {
             // Frames run while Dot is hidden, both before and after the move, so a layout pass
             // goes by without it being shown. Showing it again must still bring it to the new
             // place.
             obj("Canvas/Left/Box/Dot").setActive(false);
             frame();
             obj("Canvas/Left/Box/Dot").setParent(&obj("Canvas/Right"), false);
             frame();
             obj("Canvas/Right/Dot").setActive(true);
         },
         "Canvas/Right/Dot", {1280, 720}},
        {"a copy under another parent",
         [&] { eng::Scenes::instantiate(obj("Canvas/Left/Box/Dot"), &obj("Canvas/Right").transform()).setName("Copy"); },
         "Canvas/Right/Copy", {1280, 720}},
        {"the canvas's reference size", [&] { comp<eng::Canvas>("Canvas").setReferenceSize({640, 360}); },
         "Canvas/Left/Box/Dot", {400, 400}},
        {"the screen size", [&] { input().setScreenSize(2560, 1440); }, "Canvas/Left/Box/Dot", {400, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same screen and a newly loaded scene, since the changes
        // rearrange both. The frame before the change lets the layout settle, so that the change
        // alone has to cause the new one.
        input().setScreenSize(1280, 720);
        show(scene);
        frame();
        c.change();
        frame();
        near2(rect(c.path).screenCenter(), c.centre);
    }
}

TEST_F(Layout, AKeyPressesAKeyBindingAtItsPlaceAfterItWasHungElsewhere)
{
    show(R"({"objects": [
      {"name": "Events", "components": [{"class": "EventSystem"}]},
      {"name": "Canvas", "rect": {}, "components": [{"class": "Canvas"}], "children": [
        {"name": "Cover", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "pivot": [0,0], "sizeDelta": [200,200]},
         "components": [{"class": "Image"}]},
        {"name": "Right", "rect": {"anchorMin": [1,1], "anchorMax": [1,1], "pivot": [1,1], "sizeDelta": [400,100]}},
        {"name": "Keys", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [50,50], "sizeDelta": [20,20]},
         "components": [{"class": "Recorder", "label": "Keys"}, {"class": "WidgetKeys", "keys": ["Up"]}]}
      ]}
    ]})");
    frame();
    key(eng::Key::Up, true);
    key(eng::Key::Up, false);
    // Cover spans (0, 0) to (200, 200) and has an Image. Keys, at (50, 50), has none of its own,
    // so the key press is blocked there.
    EXPECT_EQ(take(), std::vector<std::string>{}) << "covered where it was";
    // No frame runs between this and the key press, so the press must already use the new place.
    // Right's lower left corner is (1280 - 400, 720 - 100) = (880, 620), and Keys sits 50 further
    // in each way.
    obj("Canvas/Keys").setParent(&obj("Canvas/Right"), false);
    key(eng::Key::Up, true);
    key(eng::Key::Up, false);
    EXPECT_EQ(take(), (std::vector<std::string>{"Keys.down", "Keys.up"})) << "uncovered where it is now";
    auto c = eng::Ui::screenCenter(obj("Canvas/Right/Keys"));
    ASSERT_TRUE(c);
    near2(*c, {880 + 50, 620 + 50});
}
