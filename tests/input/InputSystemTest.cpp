/*
 * Drives InputSystem by hand: changes are injected between frames, settle() turns them into the
 * state of one frame, and the tests then read touches, keys and axes. Much depends on what happens
 * when several changes fall between two settles, because game code that polls once per frame must
 * not miss a press or a lift. Later tests cover loading axes from files, the static Input
 * functions that work on the engine's module, and a hold that hides input from the game.
 */
#include "engine/core/Engine.h"
#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/support/HostileFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Expect {
    int fingerId;
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
};

// Compares in list order, so the index of a touch is tested along with its id. The size check
// returns only from this helper, and the calling test goes on after it.
void expectTouches(const InputSystem& in, const std::vector<Expect>& want)
{
    const auto& got = in.touches();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("touch index " + std::to_string(i));
        EXPECT_EQ(got[i].fingerId, want[i].fingerId);
        EXPECT_EQ(int(got[i].phase), int(want[i].phase));
        EXPECT_EQ(got[i].position, want[i].position);
        EXPECT_EQ(got[i].deltaPosition, want[i].delta);
    }
}

} // namespace

// Two fingers land, spread apart over two frames, rest, then lift one after the other.
TEST(InputTouches, PinchPhasesAndDeltas)
{
    InputSystem in;
    const TouchPhase B = TouchPhase::Began, M = TouchPhase::Moved, S = TouchPhase::Stationary,
                     E = TouchPhase::Ended;

    // 10 and 11 are ids of the source. The game sees finger ids 0 and 1 instead, given out in the
    // order of landing.
    ASSERT_TRUE(in.injectTouch(10, B, {600, 360}));
    ASSERT_TRUE(in.injectTouch(11, B, {680, 360}));
    in.settle(kFrame);
    SCOPED_TRACE("frame 0");
    expectTouches(in, {{0, B, {600, 360}, {0, 0}}, {1, B, {680, 360}, {0, 0}}});

    in.injectTouch(10, TouchPhase::Moved, {590, 358});
    in.injectTouch(10, TouchPhase::Moved, {580, 355});  // two moves in one frame: delta sums them
    in.injectTouch(11, TouchPhase::Moved, {700, 365});
    // Deltas are measured from the position listed in the last frame, not from the last injected
    // move: 580 - 600 = -20 and 355 - 360 = -5.
    in.settle(kFrame);
    SCOPED_TRACE("frame 1");
    expectTouches(in, {{0, M, {580, 355}, {-20, -5}}, {1, M, {700, 365}, {20, 5}}});

    in.injectTouch(11, TouchPhase::Moved, {700, 365});  // a move to the same spot is no movement
    in.settle(kFrame);
    SCOPED_TRACE("frame 2");
    expectTouches(in, {{0, S, {580, 355}, {0, 0}}, {1, S, {700, 365}, {0, 0}}});

    // A lift may carry a new position, and that last bit of movement still shows up as the delta
    // of the Ended touch.
    in.injectTouch(10, E, {570, 350});
    in.settle(kFrame);
    SCOPED_TRACE("frame 3");
    expectTouches(in, {{0, E, {570, 350}, {-10, -5}}, {1, S, {700, 365}, {0, 0}}});

    // The remaining finger is now at index 0 but keeps fingerId 1. Code that follows a finger over
    // several frames has to use the id, never the index.
    in.settle(kFrame);
    SCOPED_TRACE("frame 4: the lifted finger is gone, the other moves up to index 0");
    expectTouches(in, {{1, S, {700, 365}, {0, 0}}});

    in.injectTouch(11, TouchPhase::Cancelled, {700, 365});
    in.settle(kFrame);
    expectTouches(in, {{1, TouchPhase::Cancelled, {700, 365}, {0, 0}}});
    in.settle(kFrame);
    EXPECT_TRUE(in.touches().empty());
}

// A frame lists one phase per finger, so a tap that begins and ends between two frames is spread
// over two. The first shows Began, already at the final position and with no delta, and the second
// shows Ended. Without this, code that polls touches would miss quick taps.
TEST(InputTouches, ATapBetweenTwoFramesIsListedBeganThenEnded)
{
    InputSystem in;
    in.injectTouch(1, TouchPhase::Began, {100, 100});
    in.injectTouch(1, TouchPhase::Ended, {104, 100});
    in.settle(kFrame);
    expectTouches(in, {{0, TouchPhase::Began, {104, 100}, {0, 0}}});
    // The router still sees both changes, in order, in the first frame.
    ASSERT_EQ(in.touchEvents().size(), 2u);
    EXPECT_EQ(int(in.touchEvents()[0].phase), int(TouchPhase::Began));
    EXPECT_EQ(int(in.touchEvents()[1].phase), int(TouchPhase::Ended));

    in.settle(kFrame);
    expectTouches(in, {{0, TouchPhase::Ended, {104, 100}, {0, 0}}});
    // The events were handed out with the first frame. Only the polled list lags behind, so the
    // router does not get the lift twice.
    EXPECT_TRUE(in.touchEvents().empty());
    in.settle(kFrame);
    EXPECT_TRUE(in.touches().empty());
}

TEST(InputTouches, FingerIdsAreTheLowestFreeNumbers)
{
    InputSystem in;
    // The mouse counts as a source like any finger and gets id 0 here because it lands first.
    in.injectTouch(Input::kMouseFinger, TouchPhase::Began, {1, 1});
    in.injectTouch(77, TouchPhase::Began, {2, 2});
    in.settle(kFrame);
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[0].fingerId, 0);
    EXPECT_EQ(in.touches()[1].fingerId, 1);

    // Finger 0 lifts and a new one lands in the same frame: the new one comes
    // later in the list and cannot take id 0 while the lifted one is listed.
    in.injectTouch(Input::kMouseFinger, TouchPhase::Ended, {1, 1});
    in.injectTouch(78, TouchPhase::Began, {3, 3});
    in.settle(kFrame);
    expectTouches(in, {{0, TouchPhase::Ended, {1, 1}, {0, 0}},
                       {1, TouchPhase::Stationary, {2, 2}, {0, 0}},
                       {2, TouchPhase::Began, {3, 3}, {0, 0}}});

    // The list stays in order of landing, so the new touch is at index 2 although it gets the
    // lowest id, 0.
    in.injectTouch(79, TouchPhase::Began, {4, 4});
    in.settle(kFrame);
    ASSERT_EQ(in.touches().size(), 3u);
    EXPECT_EQ(in.touches()[2].fingerId, 0);  // freed once the lifted finger was dropped
}

TEST(InputTouches, ASourceThatLiftsAndLandsAgainBetweenFramesLandsAFrameLater)
{
    InputSystem in;
    in.injectTouch(5, TouchPhase::Began, {10, 10});
    in.settle(kFrame);
    // Both changes arrive before one settle, but a finger cannot be listed as lifted and landed
    // together. The landing waits for the next frame and starts as a new touch, so its delta is 0
    // and not the 40 between the two spots.
    in.injectTouch(5, TouchPhase::Ended, {10, 10});
    in.injectTouch(5, TouchPhase::Began, {50, 50});
    in.settle(kFrame);
    expectTouches(in, {{0, TouchPhase::Ended, {10, 10}, {0, 0}}});
    in.settle(kFrame);
    expectTouches(in, {{0, TouchPhase::Began, {50, 50}, {0, 0}}});
}

TEST(InputTouches, InjectionRejectsChangesThatMakeNoSense)
{
    InputSystem in;
    struct Case {
        const char* what;
        int64_t source;
        TouchPhase phase;
        bool accepted;
    };
    // The cases build on each other, as one system takes them all in turn. settle() is never
    // called, so acceptance depends on the injected state of the source, not on what the last
    // frame listed. A cancel ends a touch just as a lift does, which is why the lift after it is
    // refused.
    const Case cases[] = {
        {"move of a finger that is not down", 1, TouchPhase::Moved, false},
        {"lift of a finger that is not down", 1, TouchPhase::Ended, false},
        {"stationary is derived, never injected", 1, TouchPhase::Stationary, false},
        {"first down", 1, TouchPhase::Began, true},
        {"second down of the same finger", 1, TouchPhase::Began, false},
        {"move", 1, TouchPhase::Moved, true},
        {"cancel", 1, TouchPhase::Cancelled, true},
        {"lift after cancel", 1, TouchPhase::Ended, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(in.injectTouch(c.source, c.phase, {0, 0}), c.accepted);
    }
}

TEST(InputTouches, ReleaseAllCancelsFingersAndLiftsKeys)
{
    InputSystem in;
    in.injectTouch(3, TouchPhase::Began, {5, 6});
    in.injectKey(Key::W, true);
    in.settle(kFrame);
    // This move has not been settled when everything is released, yet it is not lost: the
    // cancelled touch reports 7 - 5 = 2 and 8 - 6 = 2 as its delta.
    in.injectTouch(3, TouchPhase::Moved, {7, 8});
    in.releaseAll();
    in.settle(kFrame);
    expectTouches(in, {{0, TouchPhase::Cancelled, {7, 8}, {2, 2}}});
    EXPECT_FALSE(in.key(Key::W));
    EXPECT_TRUE(in.keyUp(Key::W));
}

TEST(InputKeys, HeldPressedAndReleasedThisFrame)
{
    InputSystem in;
    struct Step {
        const char* what;
        std::vector<std::pair<Key, bool>> inject;
        bool held, down, up;
    };
    // The steps run in order on one system. For the tap, the release is put off by one frame, so
    // that the press can be seen as held and down before the key is reported up.
    const Step steps[] = {
        {"nothing yet", {}, false, false, false},
        {"pressed", {{Key::Space, true}}, true, true, false},
        {"still held", {}, true, false, false},
        {"auto-repeat is no new press", {{Key::Space, true}}, true, false, false},
        {"released", {{Key::Space, false}}, false, false, true},
        {"gone", {}, false, false, false},
        {"tapped between frames: held for one frame", {{Key::Space, true}, {Key::Space, false}}, true, true, false},
        {"then released", {}, false, false, true},
        {"quiet again", {}, false, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (auto [k, d] : s.inject) in.injectKey(k, d);
        in.settle(kFrame);
        EXPECT_EQ(in.key(Key::Space), s.held);
        EXPECT_EQ(in.keyDown(Key::Space), s.down);
        EXPECT_EQ(in.keyUp(Key::Space), s.up);
        EXPECT_FALSE(in.key(Key::A));
    }
    // Key::None never counts as held, and injecting it is refused.
    EXPECT_FALSE(in.key(Key::None));
    EXPECT_FALSE(in.injectKey(Key::None, true));
}

TEST(InputAxes, EaseTowardThePressedValueAndBackToZero)
{
    InputSystem in;  // built-in axes: rise 3, fall 3, snap
    const float dt = 0.1f;
    struct Step {
        const char* what;
        std::vector<std::pair<Key, bool>> inject;
        float vertical;
        float horizontal;
    };
    // At 0.1 s a frame and a rate of 3 per second, a value moves by 0.3 per step and stops at 1.
    // For the snap, 0.4 is first set to 0 and then moves to -0.3; without it the result would be
    // 0.1. Opposite keys give a target of 0, so -0.3 falls back to 0. Left and A together move the
    // axis by 0.3, not 0.6.
    const Step steps[] = {
        {"W pressed", {{Key::W, true}}, 0.3f, 0.0f},
        {"held", {}, 0.6f, 0.0f},
        {"held", {}, 0.9f, 0.0f},
        {"reaches 1 and stays", {}, 1.0f, 0.0f},
        {"released", {{Key::W, false}}, 0.7f, 0.0f},
        {"falls", {}, 0.4f, 0.0f},
        {"S snaps through 0 first", {{Key::Down, true}}, -0.3f, 0.0f},
        {"S and W together cancel: falls back", {{Key::W, true}}, 0.0f, 0.0f},
        {"Left steers horizontally", {{Key::W, false}, {Key::Down, false}, {Key::Left, true}}, 0.0f, -0.3f},
        {"A as well counts once", {{Key::A, true}}, 0.0f, -0.6f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (auto [k, d] : s.inject) in.injectKey(k, d);
        in.settle(dt);
        EXPECT_NEAR(in.axis("Vertical"), s.vertical, 1e-5f);
        EXPECT_NEAR(in.axis("Horizontal"), s.horizontal, 1e-5f);
    }
}

TEST(InputAxes, NoSnapAndInstantRates)
{
    InputSystem in;
    AxisSettings slow;
    slow.name = "Slow";
    slow.positive = {Key::D};
    slow.negative = {Key::A};
    slow.rise = 2.0f;
    slow.snap = false;
    AxisSettings raw;
    raw.name = "Raw";
    raw.positive = {Key::D};
    // A rate of 0 means no easing at all: the axis jumps to its target within one frame, instead
    // of never moving.
    raw.rise = 0.0f;
    raw.fall = 0.0f;
    in.configureAxes({slow, raw});

    in.injectKey(Key::D, true);
    // 0.25 s at 2 per second gives 0.5. With A held instead, 0.1 s takes off 0.2 and leaves 0.3,
    // on the way to -1.
    in.settle(0.25f);
    EXPECT_NEAR(in.axis("Slow"), 0.5f, 1e-6f);
    EXPECT_EQ(in.axis("Raw"), 1.0f);
    in.injectKey(Key::D, false);
    in.injectKey(Key::A, true);
    in.settle(0.1f);
    EXPECT_NEAR(in.axis("Slow"), 0.3f, 1e-6f);  // no snap: eases down through the old value
    EXPECT_EQ(in.axis("Raw"), 0.0f);
}

// Axes are read every frame, so a misspelled name must not fill the log. The single line lists the
// known names to make the slip easy to find.
TEST(InputAxes, AnUnknownAxisReadsZeroAndIsLoggedOnce)
{
    Engine engine;
    InputSystem in;
    Log::startCapture();
    EXPECT_EQ(in.axis("Vertcal"), 0.0f);
    EXPECT_EQ(in.axis("Vertcal"), 0.0f);
    const auto lines = Log::stopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"Vertcal\""), std::string::npos);
    EXPECT_NE(lines[0].find("Vertical, Horizontal"), std::string::npos);
}

TEST(InputAxes, ABadFileKeepsTheCurrentAxes)
{
    Engine engine;
    InputSystem in;
    Log::startCapture();
    EXPECT_FALSE(in.loadAxes("/nonexistent/input.json"));
    Log::stopCapture();
    // The two built-in axes are still there, so a failed load leaves the game steerable.
    EXPECT_EQ(in.axisSettings().size(), 2u);
    EXPECT_TRUE(in.loadAxes(std::string(CLEARANCE_ASSETS_DIR) + "/input.json"));
}

TEST(InputAxes, AFileThatIsNotAxisDataKeepsTheAxesAndNamesIt)
{
    const testsupport::TempDir tmp("clearance-input");
    const std::string fifo = testsupport::makeFifo(tmp, "fifo.json");
    // One byte more than the limit of 16 MiB, so the bound itself is tested and not just some huge
    // size.
    const std::string big = testsupport::makeOversized(tmp, "big.json", (16u << 20) + 1);
    const std::string deep = testsupport::makeDeepBrackets(tmp, "deep.json");
    struct Case {
        const char* what;
        std::string path;
        const char* expected;
    } cases[] = {
        {"a FIFO (hung the start)", fifo, "it is not a regular file (a pipe)"},
        {"an endless device", "/dev/zero", "it is not a regular file (a device)"},
        {"past the size bound", big, "it is larger than 16 MiB"},
        {"brackets (ran out of memory)", deep, "arrays and objects nest deeper than 256 levels"},
    };
    Engine engine;
    InputSystem in;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::startCapture();
        EXPECT_FALSE(in.loadAxes(c.path));
        const auto lines = Log::stopCapture();
        ASSERT_EQ(lines.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests for a prefix. Details
        // may follow it.
        EXPECT_EQ(lines[0].rfind("Input: cannot use " + c.path + ": " + c.expected, 0), 0u) << lines[0];
        EXPECT_EQ(in.axisSettings().size(), 2u);
    }
}

TEST(InputFacade, ReadsTheEnginesModuleAndFaultsOutsideTheTouchList)
{
    Engine engine;
    Input::setScreenSize(800, 600);
    Input::injectTouch(0, TouchPhase::Began, {10, 20});
    Input::injectKey(Key::LeftControl, true);
    // The static functions inject into this module and read from it, and nothing is visible to the
    // getters until it has settled.
    engine.module<InputSystem>().settle(kFrame);
    EXPECT_EQ(Input::screenWidth(), 800);
    EXPECT_EQ(Input::screenHeight(), 600);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(10, 20));
    EXPECT_TRUE(Input::getKey(Key::LeftControl));
    EXPECT_TRUE(Input::getKeyDown(Key::LeftControl));
    EXPECT_FALSE(Input::getKeyUp(Key::LeftControl));
    // With one touch the only valid index is 0. One past the end and a negative index both throw
    // instead of reading outside the list.
    EXPECT_THROW(Input::getTouch(1), Fault);
    EXPECT_THROW(Input::getTouch(-1), Fault);
}

// A full-screen ad holds input: what was down is released the frame the hold
// rises, what goes down under it stays unseen by the game (touches, keys, axes,
// widget key events) until released, and fresh input after the hold counts.
TEST(InputHold, ReleasesOnRiseHidesWhatLandsUnderItAndGivesInputBack)
{
    InputSystem in;
    bool hold = false;
    // The system asks this function for the state of the hold, so changing the local variable is
    // enough. The change takes effect at the next settle().
    in.setHold([&hold] { return hold; });
    const TouchPhase B = TouchPhase::Began, C = TouchPhase::Cancelled;

    in.injectTouch(1, B, {100, 100});
    in.injectKey(Key::Up, true);
    in.settle(kFrame);
    ASSERT_EQ(in.touches().size(), 1u);
    ASSERT_TRUE(in.key(Key::Up));

    hold = true;
    in.settle(kFrame);
    SCOPED_TRACE("the hold rises");
    EXPECT_TRUE(in.held());
    expectTouches(in, {{0, C, {100, 100}, {0, 0}}});
    EXPECT_FALSE(in.key(Key::Up));
    EXPECT_TRUE(in.keyUp(Key::Up));
    ASSERT_EQ(in.keyEvents().size(), 1u);  // the router lets go of widget keys too
    EXPECT_FALSE(in.keyEvents()[0].down);
    // The hold has already released this finger and key, so the source's later lifts find nothing
    // that is down and are refused.
    EXPECT_FALSE(in.injectTouch(1, TouchPhase::Ended, {100, 100}));  // the source's own lift is stale now
    EXPECT_FALSE(in.injectKey(Key::Up, false));

    // Under the hold: a tap on the ad and a key press reach only the router's touch events.
    in.injectTouch(2, B, {1200, 680});
    in.injectKey(Key::Space, true);
    in.injectKey(Key::Up, true);
    // Half a second is long enough for a leak to show: at a rise of 3 per second, Vertical would
    // reach 1 after 20 frames.
    for (int f = 0; f < 30; ++f) in.settle(kFrame);
    EXPECT_TRUE(in.touches().empty());
    EXPECT_FALSE(in.key(Key::Space));
    EXPECT_FALSE(in.key(Key::Up));
    EXPECT_EQ(in.axis("Vertical"), 0.0f);
    EXPECT_TRUE(in.keyEvents().empty());

    hold = false;
    in.injectTouch(2, TouchPhase::Ended, {1200, 680});
    in.injectKey(Key::Space, false);
    in.settle(kFrame);
    SCOPED_TRACE("the hold falls");
    EXPECT_FALSE(in.held());
    EXPECT_TRUE(in.touches().empty());  // the ad's finger lifts unseen
    // The game never saw Space go down, so it must not be told of a release either.
    EXPECT_FALSE(in.keyUp(Key::Space));
    EXPECT_TRUE(in.keyEvents().empty());
    EXPECT_FALSE(in.key(Key::Up));  // still down since the hold: unseen until released

    // Up has to be let go and pressed again before it counts, or the key held under the ad would
    // act the moment it closes.
    in.injectKey(Key::Up, false);
    in.settle(kFrame);
    in.injectKey(Key::Up, true);
    in.injectTouch(3, B, {50, 50});
    in.settle(kFrame);
    EXPECT_TRUE(in.keyDown(Key::Up));
    EXPECT_TRUE(in.key(Key::Up));
    // The new finger gets id 0, so the touches hidden under the hold have left no id taken.
    expectTouches(in, {{0, B, {50, 50}, {0, 0}}});
    EXPECT_GT(in.axis("Vertical"), 0.0f);
}
