/*
 * Checks which widget hears a finger's press, release and click, by playing touches through the
 * input module and comparing the "label.event" strings the Recorder components leave behind. A
 * press goes to the topmost drawn widget, or to a parent with a handler, and that handler keeps
 * the finger until release. A click is added only if the finger is lifted over the same widget.
 * Further tests cover handlers that vanish while held, several fingers at once, interceptors that
 * take fingers first, and faults in bindings. Touches are handled when a frame runs, so the order
 * of injections and frames matters.
 */
#include "UiFixture.h"

#include "engine/ui/EventSystem.h"

using namespace uitest;
using eng::TouchPhase;

namespace {

// Screen 1280x720 and a canvas of the same reference size (scale 1): with
// anchors at (0,0), anchoredPosition is the screen pixel of the centre.
const char* kRoutingScene = R"({"objects": [
  {"name": "Events", "components": [{"class": "EventSystem"}]},
  {"name": "Canvas", "rect": {}, "components": [{"class": "Canvas"}], "children": [
    {"name": "A", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [300,360], "sizeDelta": [200,200]},
     "components": [{"class": "Image"}, {"class": "Recorder", "label": "A"}]},
    {"name": "B", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [350,360], "sizeDelta": [200,200]},
     "components": [{"class": "Image"}, {"class": "Recorder", "label": "B"}]},
    {"name": "Under", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [900,360], "sizeDelta": [200,200]},
     "components": [{"class": "Image"}, {"class": "Recorder", "label": "Under"}]},
    {"name": "Locked", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [900,360], "sizeDelta": [200,200]},
     "components": [{"class": "Image"}, {"class": "Recorder", "label": "Locked", "enabled": false}]},
    {"name": "C", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [300,100], "sizeDelta": [200,100]},
     "components": [{"class": "Image"}, {"class": "Recorder", "label": "C"}]},
    {"name": "Hidden", "active": false,
     "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [300,100], "sizeDelta": [200,100]},
     "components": [{"class": "Image"}, {"class": "Recorder", "label": "Hidden"}]},
    {"name": "Ghost", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [300,100], "sizeDelta": [200,100]},
     "components": [{"class": "Image", "enabled": false}, {"class": "Recorder", "label": "Ghost"}]},
    {"name": "Parent", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [1100,600], "sizeDelta": [200,100]},
     "components": [{"class": "Image"}, {"class": "Recorder", "label": "P"}],
     "children": [{"name": "Face", "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "sizeDelta": [0,0]},
                   "components": [{"class": "Image"}]}]},
    {"name": "Caption", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [300,360], "sizeDelta": [400,50]},
     "components": [{"class": "Text", "text": "a label is no hit target"}]}
  ]}
]})";

// One touch event, followed by one frame when played. The finger number tells apart fingers that
// are down at the same time.
struct Step {
    char what;  // d down, m move, u up, c cancel
    int64_t finger;
    glm::vec2 at;
};

// An empty step list stands for a press and release with no frame between them, which play()
// cannot express because it runs a frame after each step.
struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> heard;
};

} // namespace

class Routing : public UiTest {
protected:
    // The ASSERT ends only this function and not the calling test, so the caller still goes on to
    // compare what was heard. A letter other than d, m or u is played as a cancel.
    void play(const std::vector<Step>& steps)
    {
        for (const Step& s : steps) {
            const TouchPhase phase = s.what == 'd'   ? TouchPhase::Began
                                     : s.what == 'm' ? TouchPhase::Moved
                                     : s.what == 'u' ? TouchPhase::Ended
                                                     : TouchPhase::Cancelled;
            ASSERT_TRUE(input().injectTouch(s.finger, phase, s.at));
            frame();
        }
    }
};

TEST_F(Routing, PressReleaseAndClickRules)
{
    show(kRoutingScene);
    frame();
    // A spans x 200 to 400 and B x 250 to 450, both y 260 to 460. So x 220 touches A alone, 380
    // touches both, and 440 touches B alone. Caption lies over A and B from y 335 to 385, and the
    // taps at y 360 pass through it too. Under and Locked share one square; C, Hidden and Ghost
    // share another, with C the earliest sibling, so it is heard only if the two after it are
    // passed over.
    const Case cases[] = {
        {"tap on A", {{'d', 1, {220, 360}}, {'u', 1, {220, 360}}}, {"A.down", "A.up", "A.click"}},
        {"overlap: the later sibling is on top", {{'d', 1, {380, 360}}, {'u', 1, {380, 360}}},
         {"B.down", "B.up", "B.click"}},
        {"a label over A does not catch the press", {{'d', 1, {220, 370}}, {'u', 1, {220, 370}}},
         {"A.down", "A.up", "A.click"}},
        {"slide off and lift: the release still reaches A, no click",
         {{'d', 1, {220, 360}}, {'m', 1, {700, 700}}, {'u', 1, {700, 700}}},
         {"A.down", "A.up"}},
        {"slide onto B and lift there: A gets the release, B nothing, no click",
         {{'d', 1, {220, 360}}, {'m', 1, {440, 360}}, {'u', 1, {440, 360}}},
         {"A.down", "A.up"}},
        {"slide off and back before lifting: a click",
         {{'d', 1, {220, 360}}, {'m', 1, {700, 700}}, {'m', 1, {230, 350}}, {'u', 1, {230, 350}}},
         {"A.down", "A.up", "A.click"}},
        {"nothing under the finger", {{'d', 1, {50, 50}}, {'u', 1, {50, 50}}}, {}},
        {"a disabled handler hears nothing, and the widget it covers neither",
         {{'d', 1, {900, 360}}, {'u', 1, {900, 360}}},
         {}},
        {"inactive objects and disabled images are passed over",
         {{'d', 1, {300, 100}}, {'u', 1, {300, 100}}},
         {"C.down", "C.up", "C.click"}},
        {"a press on a child without handlers reaches its parent",
         {{'d', 1, {1100, 600}}, {'u', 1, {1100, 600}}},
         {"P.down", "P.up", "P.click"}},
        {"a cancel is a release without a click", {{'d', 1, {220, 360}}, {'c', 1, {220, 360}}}, {"A.down", "A.up"}},
        {"two fingers on two widgets, lifted in turn",
         {{'d', 1, {220, 360}}, {'d', 2, {440, 360}}, {'u', 1, {220, 360}}, {'u', 2, {440, 360}}},
         {"A.down", "B.down", "A.up", "A.click", "B.up", "B.click"}},
        {"press and release between two frames still clicks",
         {},
         {"A.down", "A.up", "A.click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.steps.empty()) {
            // Both events wait for the same frame, and neither may swallow the other. The second
            // frame leaves room for the release to arrive one frame after the press.
            input().injectTouch(9, TouchPhase::Began, {220, 360});
            input().injectTouch(9, TouchPhase::Ended, {220, 360});
            frame();
            frame();
        } else {
            play(c.steps);
        }
        // take() also empties the list, so a case sees only its own events.
        EXPECT_EQ(take(), c.heard);
        frame();  // the lifted fingers leave the touch list
    }
}

TEST_F(Routing, AHandlerDisabledOrHiddenWhileHeldIsReleasedOnceAsACancel)
{
    show(kRoutingScene);
    frame();
    // Disabling the component and hiding the whole object are two ways to lose a handler, and both
    // must give the same events.
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        down(1, {220, 360});
        down(2, {300, 100});
        if (hide)
            obj("Canvas/A").setActive(false);
        else
            comp<Recorder>("Canvas/A").setEnabled(false);
        // Both fingers are still down here. A's release comes from the change itself, and C, held
        // by the other finger, must not be touched by it.
        frame();
        EXPECT_EQ(take(), (std::vector<std::string>{"A.down", "C.down", "A.up"})) << "the other finger holds on";
        // A has already had its release, so lifting its finger adds nothing, while C gets its
        // normal release and click.
        up(1, {220, 360});
        up(2, {300, 100});
        EXPECT_EQ(take(), (std::vector<std::string>{"C.up", "C.click"})) << "no second release, no click";
        // Undoes either change, so that the second pass again starts with A able to hear.
        comp<Recorder>("Canvas/A").setEnabled(true);
        obj("Canvas/A").setActive(true);
    }
}

TEST_F(Routing, ThreeFingersHoldThreeWidgetsAndLiftingOneReleasesNothingElse)
{
    show(kRoutingScene);
    frame();
    down(1, {220, 360});
    down(2, {300, 100});
    down(3, {1100, 600});
    EXPECT_EQ(take(), (std::vector<std::string>{"A.down", "C.down", "P.down"}));
    up(2, {300, 100});
    // One more frame after the lift, to show that no late release reaches the two widgets still
    // held.
    frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"C.up", "C.click"}));
    // The fingers are lifted in another order than they went down, so each release has to be
    // matched by finger and not by position in the list.
    up(3, {1100, 600});
    up(1, {220, 360});
    EXPECT_EQ(take(), (std::vector<std::string>{"P.up", "P.click", "A.up", "A.click"}));
}

TEST_F(Routing, OverAWidgetTestFollowsTheFingerAndNeedsTheEventSystem)
{
    show(kRoutingScene);
    frame();
    down(1, {220, 360});
    // The query takes the id that the input module gave the touch, so it is read from the touch
    // list and not assumed to equal the injected number. Index 0 will do because one finger is
    // down.
    const int id = input().touches()[0].fingerId;
    EXPECT_TRUE(ui().isPointerOverWidget(id));
    EXPECT_TRUE(eng::EventSystem::isPointerOverWidget(id));
    move(1, {640, 700});
    EXPECT_FALSE(ui().isPointerOverWidget(id));  // the test is where the finger is, not what it pressed
    move(1, {1100, 600});
    // True over Parent, although the finger's press went to A.
    EXPECT_TRUE(ui().isPointerOverWidget(id));
    EXPECT_FALSE(ui().isPointerOverWidget(id + 1));  // no such finger

    // The finger is still over Parent, so the answer below turns false only because the event
    // system is gone.
    obj("Events").setActive(false);
    EXPECT_FALSE(eng::EventSystem::present());
    EXPECT_FALSE(ui().isPointerOverWidget(id));
    up(1, {1100, 600});
    // Drops what the first finger caused, so that the check below covers the second finger alone.
    take();
    down(2, {220, 360});
    up(2, {220, 360});
    EXPECT_TRUE(take().empty()) << "without an event system widgets hear nothing";
}

TEST_F(Routing, TheInterceptorTakesFingersBeforeTheWidgets)
{
    show(kRoutingScene);
    frame();
    std::vector<std::string> seen;
    // Returning true takes the event away from the widgets. The lambda writes to a local of this
    // test, so it must not be called after the test body ends.
    ui().setPointerInterceptor([&](const eng::PointerEvent& e) {
        seen.push_back(std::to_string(int(e.kind)));
        return true;
    });
    down(1, {220, 360});
    EXPECT_TRUE(ui().isPointerOverWidget(input().touches()[0].fingerId));
    move(1, {240, 360});
    up(1, {240, 360});
    // One event for each of the down, move and up steps, in that order. A lies under all of them
    // and hears nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_TRUE(take().empty());

    // A press-only handler that takes presses in the lower half of the screen.
    std::vector<std::string> presses;
    // Hears presses and releases but no moves: 310 is missing from the expected list. With y
    // growing upwards, p.y < 360 is the lower half, so (300, 100), which lies over C, is taken.
    ui().setPressInterceptor([&](glm::vec2 p, bool isDown) {
        presses.push_back((isDown ? "down " : "up ") + std::to_string(int(p.x)));
        return p.y < 360.0f;
    });
    down(1, {300, 100});
    move(1, {310, 100});
    up(1, {320, 100});
    EXPECT_EQ(presses, (std::vector<std::string>{"down 300", "up 320"}));
    EXPECT_TRUE(take().empty());

    // After this no interceptor is in force. The first one would have taken every event, yet A
    // hears its press again.
    ui().setPressInterceptor(nullptr);
    frame();
    down(1, {220, 360});
    up(1, {220, 360});
    EXPECT_EQ(take(), (std::vector<std::string>{"A.down", "A.up", "A.click"}));
}

TEST_F(Routing, AFaultInAHandlerIsLoggedAndRoutingGoesOn)
{
    // The first binding's object exists while the scene loads and is destroyed afterwards, so the
    // fault appears only when the press calls it. The second binding points at Broken's own
    // Target.
    show(R"({"objects": [
      {"name": "Events", "components": [{"class": "EventSystem"}]},
      {"name": "Canvas", "rect": {}, "components": [{"class": "Canvas"}], "children": [
        {"name": "Broken", "rect": {"anchorMin": [0,0], "anchorMax": [0,0], "anchoredPosition": [100,100], "sizeDelta": [100,100]},
         "components": [{"class": "Image"},
                        {"class": "PointerEvents", "onDown": [{"object": "Canvas/Gone", "call": "Target.Poke"},
                                                               {"object": "Canvas/Broken", "call": "Target.Poke"}]},
                        {"class": "Target", "label": "T"}]},
        {"name": "Gone", "rect": {}, "components": [{"class": "Target", "label": "G"}]}
      ]}
    ]})");
    frame();
    eng::Scenes::destroy(obj("Canvas/Gone"));
    // Lets a frame pass after the destroy, so the press meets a binding whose object is already
    // gone.
    frame();
    down(1, {100, 100});
    // The second call still happens, so a fault in one binding does not stop the ones after it.
    EXPECT_EQ(take(), (std::vector<std::string>{"T.Poke"}));
    EXPECT_TRUE(eng::Log::capturedContains("Fault in PointerEvents (pointer down) on /Canvas/Broken"));
    up(1, {100, 100});
}
