/*
 * Drives sliders, toggles, buttons and key bindings through injected touches, keys and direct
 * calls, and compares the strings they log with the exact sequence expected. Scenes are JSON text:
 * show() loads one, the widgets call Target or Recorder components, and those leave entries such
 * as T.Poke or Pedal.down that take() hands back. A take() also empties the log, so a check sees
 * just what happened since the one before it, and a call whose result is dropped serves to clear
 * the log. Order therefore matters inside a test: moving an input past a take() changes what both
 * neighbouring checks see.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace uitest;
using eng::Key;

namespace {

// A 0/1 gear slider, a free 0..10 slider, a toggle with a mark object and a
// pedal with keyboard bindings, each with bindings to a Target.
const char* kWidgetScene = R"({"objects": [
  {"name": "Events", "components": [{"class": "EventSystem"}]},
  {"name": "Sink", "components": [{"class": "Target", "label": "T"}]},
  {"name": "Canvas", "rect": {}, "components": [{"class": "Canvas"}], "children": [
    {"name": "Gear", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [200,200], "sizeDelta": [200,40]},
     "components": [{"class": "Slider", "wholeNumbers": true,
                     "onValueChanged": [{"object": "Sink", "call": "Target.Poke"}]}]},
    {"name": "Volume", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [200,400], "sizeDelta": [40,200]},
     "components": [{"class": "Slider", "minValue": 0, "maxValue": 10, "value": 12, "direction": "bottomToTop",
                     "onValueChanged": [{"object": "Sink", "call": "Target.Poke"}]}]},
    {"name": "Sound", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [600,200], "sizeDelta": [50,50]},
     "components": [{"class": "Toggle", "isOn": true, "mark": "Canvas/Sound/Check",
                     "onValueChanged": [{"object": "Sink", "call": "Target.Poke"}],
                     "onTurnedOff": [{"object": "Sink", "call": "Target.Take", "arg": "Canvas/Sound"}]}],
     "children": [{"name": "Check", "rect": {}, "components": [{"class": "Image", "hitTarget": false}]}]},
    {"name": "Pedal", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [1100,150], "sizeDelta": [120,160]},
     "components": [{"class": "Image"}, {"class": "Recorder", "label": "Pedal"}, {"class": "WidgetKeys", "keys": ["Up", "W"]},
                    {"class": "Button", "pressedColor": [0.5, 0.5, 0.5, 1]}]},
    {"name": "Left", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [900,150], "sizeDelta": [120,160]},
     "components": [{"class": "Image"}, {"class": "Recorder", "label": "Left"}, {"class": "WidgetKeys", "keys": ["Left"]}]},
    {"name": "Cover", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [900,150], "sizeDelta": [50,50]},
     "active": false, "components": [{"class": "Image"}]}
  ]}
]})";

} // namespace

// Loads the shared scene anew for each test, so slider values, toggle state and active flags
// changed by one test don't reach the next.
class Widgets : public UiTest {
protected:
    void SetUp() override
    {
        show(kWidgetScene);
        frame();
        // Whatever loading and the first frame logged is thrown away, so a test's first check
        // starts from an empty log.
        take();
    }
};

// The gear track is 200 wide around x = 200, so it spans 100..300 and a finger's x maps to (x -
// 100) / 200 before rounding: 290 gives 0.95, hence 1, and 110 gives 0.05, hence 0. A notification
// is tied to the rounded value changing, whether a finger or setValue() changed it.
TEST_F(Widgets, SliderNotifiesForTheFingerAndForCodeButOnlyOnChange)
{
    auto& gear = comp<eng::Slider>("Canvas/Gear");
    EXPECT_EQ(gear.value(), 0.0f);
    down(1, {290, 200});  // near the right end: whole numbers round to exactly 1
    EXPECT_EQ(gear.value(), 1.0f);
    EXPECT_EQ(take(), (std::vector<std::string>{"T.Poke"}));
    move(1, {280, 210});
    EXPECT_TRUE(take().empty()) << "still 1: no notification";
    move(1, {110, 200});  // dragged to the left end
    EXPECT_EQ(gear.value(), 0.0f);
    up(1, {110, 200});
    // One entry for the whole drag: the change to 0 raised it, and lifting the finger adds none.
    EXPECT_EQ(take(), (std::vector<std::string>{"T.Poke"}));

    gear.setValue(1.0f);
    EXPECT_EQ(take(), (std::vector<std::string>{"T.Poke"}));
    gear.setValue(1.0f);
    gear.setValue(1.4f);  // rounds to 1: no change
    EXPECT_TRUE(take().empty());
    // Changes the value silently, so the 0.6 set below starts from 0 and its rounding up to 1
    // counts as a change.
    gear.setValueWithoutNotify(0.0f);
    EXPECT_EQ(gear.value(), 0.0f);
    EXPECT_TRUE(take().empty());
    gear.setValue(0.6f);
    EXPECT_EQ(gear.value(), 1.0f);
    EXPECT_EQ(take(), (std::vector<std::string>{"T.Poke"}));
}

// Volume grows upward: y = 350 is (350 - 300) / 200 = 0.25 of the way along its track, and 0.25 of
// the range 0..10 is 2.5, with no whole-number rounding.
TEST_F(Widgets, SliderRangeDirectionAndSceneValue)
{
    auto& vol = comp<eng::Slider>("Canvas/Volume");
    EXPECT_EQ(vol.value(), 10.0f) << "a scene value above the range is brought into it";
    down(1, {200, 350});  // a quarter up a bottom-to-top track (300..500)
    EXPECT_NEAR(vol.value(), 2.5f, 1e-4f);
    up(1, {200, 350});
    // Drops the notification the drag raised, so the one checked below can come from setRange()
    // alone.
    take();
    // The value 2.5 no longer fits and is pulled down to 2, which is a change like any other and
    // notifies.
    vol.setRange(0.0f, 2.0f);
    EXPECT_EQ(vol.value(), 2.0f);
    EXPECT_EQ(take(), (std::vector<std::string>{"T.Poke"}));
}

// Sound has two bindings: onValueChanged runs on either change, onTurnedOff on a switch to off,
// and then it runs second. The mark object named in the scene is activated and deactivated
// together with the state.
TEST_F(Widgets, ToggleFromTheFingerAndFromCode)
{
    auto& sound = comp<eng::Toggle>("Canvas/Sound");
    EXPECT_TRUE(sound.isOn());
    EXPECT_TRUE(obj("Canvas/Sound/Check").activeSelf());

    down(1, {600, 200});
    EXPECT_TRUE(sound.isOn()) << "a toggle flips on the click, not the press";
    up(1, {600, 200});
    EXPECT_FALSE(sound.isOn());
    EXPECT_FALSE(obj("Canvas/Sound/Check").activeSelf());
    EXPECT_EQ(take(), (std::vector<std::string>{"T.Poke", "T.Take Sound"}));

    sound.setIsOn(true);  // from code: raises too
    EXPECT_EQ(take(), (std::vector<std::string>{"T.Poke"}));
    sound.setIsOn(true);
    EXPECT_TRUE(take().empty()) << "no change, no notification";
    // Silent for listeners, but the mark still has to follow the state, or the widget would look
    // on while it is off.
    sound.setIsOnWithoutNotify(false);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(obj("Canvas/Sound/Check").activeSelf());
    // Off to on logs one entry and on to off logs two, so the pair gives three in this order.
    sound.setIsOn(true);
    sound.setIsOn(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"T.Poke", "T.Poke", "T.Take Sound"}));
}

// Each held key acts as a separate finger at its widget's centre, so presses by keys and touches
// can overlap without ending one another.
TEST_F(Widgets, KeysPressWidgetsAsFingersOfTheirOwnAlongsideTouches)
{
    key(Key::Up, true);
    EXPECT_EQ(take(), (std::vector<std::string>{"Pedal.down"}));
    down(1, {900, 150});  // the mouse on the left button while the pedal is held
    EXPECT_EQ(take(), (std::vector<std::string>{"Left.down"}));
    key(Key::W, true);  // a second key on the same widget is a second finger
    EXPECT_EQ(take(), (std::vector<std::string>{"Pedal.down"}));
    // Releasing Up clicks although W still holds the same widget: each finger ends its own press.
    key(Key::Up, false);
    EXPECT_EQ(take(), (std::vector<std::string>{"Pedal.up", "Pedal.click"}));
    // Both releases are logged before one take(), so the expected list also fixes their order.
    up(1, {900, 150});
    key(Key::W, false);
    EXPECT_EQ(take(), (std::vector<std::string>{"Left.up", "Left.click", "Pedal.up", "Pedal.click"}));
    key(Key::Space, true);
    EXPECT_TRUE(take().empty()) << "a key no widget names";

    obj("Canvas/Cover").setActive(true);  // an image now covers the left button's centre
    key(Key::Left, true);
    key(Key::Left, false);
    EXPECT_TRUE(take().empty());
    obj("Canvas/Cover").setActive(false);

    obj("Events").setActive(false);
    key(Key::Left, true);
    key(Key::Left, false);
    EXPECT_TRUE(take().empty()) << "no routing without an event system";
}

// A key binding that draws nothing: it reaches its handlers whatever is hidden
// elsewhere, is blocked by a widget over its centre, and takes no touches.
TEST_F(UiTest, AKeyBindingThatDrawsNothingPressesItsHandlersWhileUncovered)
{
    // Steer and Keys both bind A, and which one answers depends on what is active. Steer starts
    // hidden under an inactive parent; Keys fills the canvas but has no Image, so a touch can't
    // hit it.
    show(R"({"objects": [
      {"name": "Events", "components": [{"class": "EventSystem"}]},
      {"name": "Canvas", "rect": {}, "components": [{"class": "Canvas"}], "children": [
        {"name": "Buttons", "active": false, "rect": {}, "children": [
          {"name": "Steer", "rect": {}, "components": [{"class": "Image"}, {"class": "Recorder", "label": "Steer"},
                                                       {"class": "WidgetKeys", "keys": ["A"]}]}]},
        {"name": "Keys", "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0]},
         "components": [{"class": "Recorder", "label": "Keys"}, {"class": "WidgetKeys", "keys": ["A"]}]},
        {"name": "Panel", "active": false, "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0]},
         "components": [{"class": "Image"}]}]}
    ]})");
    frame();
    take();
    key(Key::A, true);
    key(Key::A, false);
    EXPECT_EQ(take(), (std::vector<std::string>{"Keys.down", "Keys.up"})) << "a release off any hit target is no click";

    down(1, {640, 360});
    up(1, {640, 360});
    EXPECT_TRUE(take().empty()) << "a finger finds nothing to hit";

    key(Key::A, true);
    obj("Canvas/Panel").setActive(true);  // a panel comes up while the key is held
    key(Key::A, false);
    EXPECT_EQ(take(), (std::vector<std::string>{"Keys.down", "Keys.up"}));
    // The held press stayed with Keys because it began there; this one is new, so the panel stops
    // it.
    key(Key::A, true);
    key(Key::A, false);
    EXPECT_TRUE(take().empty()) << "covered by the panel";

    obj("Canvas/Panel").setActive(false);
    obj("Canvas/Buttons").setActive(true);  // the drawn button over the centre now takes the key, and blocks the binding
    frame();
    key(Key::A, true);
    key(Key::A, false);
    // Steer has an Image to be hit, so its release ends in a click where that of Keys did not.
    EXPECT_EQ(take(), (std::vector<std::string>{"Steer.down", "Steer.up", "Steer.click"}));
}

// Press and release are both injected before a frame runs, and that frame has to deliver the two
// in order. Looking just at the key's state in the frame would find it up and lose the tap.
TEST_F(Widgets, AKeyTappedBetweenFramesClicks)
{
    input().injectKey(Key::Left, true);
    input().injectKey(Key::Left, false);
    frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"Left.down", "Left.up", "Left.click"}));
}

// Checks items by index, so draw order is part of what is tested: a parent before its child,
// siblings as the scene lists them. Cover is inactive and adds no item.
TEST_F(Widgets, DrawListInOrderWithThePressedTint)
{
    // Finds the first plain Rect at a centre, passing over rounded handles. The pointer leads into
    // the draw list, so it is looked up again after input instead of being kept.
    auto findItem = [&](glm::vec2 center) -> const eng::UiDrawItem* {
        for (const auto& it : ui().drawList().items)
            if (glm::length(it.center - center) < 0.01f && it.kind == eng::UiDrawItem::Kind::Rect) return &it;
        return nullptr;
    };
    frame();
    const auto& items = ui().drawList().items;
    // Gear: track, fill (value 0: none), handle; Volume: track, fill, handle;
    // Sound: box (its mark is an object of its own); Check; Pedal; Left.
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].center, glm::vec2(200, 200));
    EXPECT_EQ(items[0].size, glm::vec2(200, 40));
    EXPECT_EQ(items[1].kind, eng::UiDrawItem::Kind::RoundedRect);
    EXPECT_EQ(items[1].center, glm::vec2(100, 200)) << "the handle stands at the low end";
    EXPECT_EQ(items[3].center, glm::vec2(200, 400)) << "a full fill covers the track";
    EXPECT_EQ(items[3].size, glm::vec2(40, 200));
    // Value 10 of 10 puts the handle at the top end, y = 400 + 100.
    EXPECT_EQ(items[4].center, glm::vec2(200, 500));

    const auto* pedal = findItem({1100, 150});
    ASSERT_TRUE(pedal);
    EXPECT_EQ(pedal->color, glm::vec4(1.0f));
    down(1, {1100, 150});
    pedal = findItem({1100, 150});
    ASSERT_TRUE(pedal);
    EXPECT_EQ(pedal->color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    move(1, {700, 600});  // held but off the button: normal look
    EXPECT_EQ(findItem({1100, 150})->color, glm::vec4(1.0f));
    up(1, {700, 600});
    // Letting go away from the button must leave no pressed state behind.
    EXPECT_FALSE(comp<eng::Button>("Canvas/Pedal").pressedLook());
}
