#pragma once
// The input module: collects touches, keys and the screen size between frames
// from whatever source feeds it (the window backend, the headless runner's
// script, tests) and settles them once per frame in beginFrame(), so every
// reader of a frame sees the same touches, keys and axis values.
//
// Feeding (no SDL types here; pixels have origin bottom-left, y up):
//   injectTouch(source, Began|Moved|Ended|Cancelled, pixel) per finger change;
//   the mouse's left button is the finger kMouseFinger; the runner's `press`
//   and `drag` verbs use kScriptedPressFirst + n, raw `touch` verbs use the
//   script's own id (small numbers), real touch screens their device ids.
//   injectKey(key, down) on a change (not on auto-repeat).
//   releaseAll() when the window loses focus: fingers cancel, keys come up.
//
// Settling rules, per beginFrame():
//   - A finger that landed and lifted between two frames is listed Began in
//     the first frame and Ended in the next, so no tap is lost; a key pressed
//     and released between two frames is held for one frame likewise. The raw
//     event list (touchEvents(), keyEvents()) still carries both in the first
//     frame, in order, for the widget router.
//   - Ended and Cancelled touches are listed for one frame, then dropped.
//   - Touches are listed in landing order; the game's finger ids are the
//     lowest free small numbers, not the source ids.
//   - While the hold is up (a full-screen ad covers the game), the game reads
//     no touches, keys or axes, and the widget router gets no key events; raw
//     touch events still go to the router, whose interceptor (the ad) takes
//     them. The frame the hold rises, every finger and key down is released
//     (as on focus loss), so nothing stays pressed under the ad; a finger or
//     key that goes down while held stays unseen by the game until it is up,
//     even after the hold falls.
#include "engine/core/Module.h"
#include "engine/input/AxisSettings.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchEvent.h"

#include <glm/vec2.hpp>

#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class InputSystem : public Module {
public:
    static constexpr int64_t kMouseFinger = int64_t(1) << 40;
    // Source ids kScriptedPressFirst .. +2^32 are the runner's press/drag fingers.
    static constexpr int64_t kScriptedPressFirst = int64_t(2) << 40;

    InputSystem();

    // Runs first in the frame: settles what was injected since the last frame.
    int order() const override { return -1000; }
    void beginFrame() override;

    // Settles with an explicit unscaled frame time in seconds (tests, and what
    // beginFrame() calls with the engine's unscaled delta).
    void settle(float unscaledDelta);

    // --- feeding ---------------------------------------------------------
    // False (and nothing queued) when the change makes no sense: a down for a
    // finger already down, or a move/up/cancel for one that is not down, or a
    // Stationary phase (derived here, never injected).
    bool injectTouch(int64_t source, TouchPhase phase, glm::vec2 pixel);
    // False when the key is None or already in that state.
    bool injectKey(Key key, bool down);
    void setScreenSize(int width, int height);
    void releaseAll();
    // Asked once a frame, before settling; empty: never held.
    void setHold(std::function<bool()> hold) { hold_ = std::move(hold); }
    bool held() const { return holding_; }

    // --- reading (this frame) ---------------------------------------------
    const std::vector<Touch>& touches() const { return touches_; }
    const std::vector<TouchEvent>& touchEvents() const { return touchEvents_; }
    const std::vector<KeyEvent>& keyEvents() const { return keyEvents_; }
    bool key(Key k) const { return keyState(k, held_) && !keyState(k, unseen_); }
    bool keyDown(Key k) const { return keyState(k, downNow_); }
    bool keyUp(Key k) const { return keyState(k, upNow_); }
    // The axis value in [-1, 1]; 0 with one log line (per name) when unknown.
    float axis(std::string_view name);
    glm::ivec2 screenSize() const { return screen_; }

    // --- configuration ------------------------------------------------------
    // Replaces the axes (values restart at 0).
    void configureAxes(std::vector<AxisSettings> axes);
    // Loads {"axes": [...]} from a file; on failure keeps the current axes,
    // logs what is wrong and returns false.
    bool loadAxes(const std::string& path);
    const std::vector<AxisSettings>& axisSettings() const { return axisSettings_; }

private:
    struct RawTouch {
        int64_t source;
        TouchPhase phase;
        glm::vec2 position;
    };
    struct Finger {
        int64_t source = 0;
        int id = 0;
        TouchPhase phase = TouchPhase::Began;
        glm::vec2 position{0.0f};
        glm::vec2 previous{0.0f};
        bool hasDeferredEnd = false;
        TouchPhase deferredEnd = TouchPhase::Ended;
        bool closed = false;  // lifted this frame; later events of its source wait a frame
        bool unseen = false;  // landed while held: only the widget router gets its events
    };
    using KeyBits = std::array<bool, kKeyCount>;

    static bool keyState(Key k, const KeyBits& bits)
    {
        const size_t i = size_t(k);
        return i < bits.size() && bits[i];
    }
    void settleTouches();
    void settleKeys();
    void settleAxes(float dt);
    int lowestFreeId() const;

    std::vector<RawTouch> pendingTouches_;
    std::map<int64_t, glm::vec2> openSources_;  // as injected: down and not yet up
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    std::vector<TouchEvent> touchEvents_;

    std::vector<KeyEvent> pendingKeys_;
    KeyBits injectedDown_{};
    KeyBits held_{};
    KeyBits downNow_{};
    KeyBits upNow_{};
    KeyBits deferredUp_{};
    std::vector<KeyEvent> keyEvents_;

    std::vector<AxisSettings> axisSettings_;
    std::vector<float> axisValues_;
    std::set<std::string, std::less<>> unknownAxesLogged_;

    std::function<bool()> hold_;
    bool holding_ = false;
    KeyBits unseen_{};  // went down while held: the game never sees it, up to its release

    glm::ivec2 screen_{1280, 720};
};

} // namespace eng
