#pragma once
// Touch, keyboard and named-axis input of this frame, for game code, and the
// feeding calls for the window backend and the headless runner. Everything
// goes to the current engine's InputSystem (see there for the settling rules).
//
//   for (int i = 0; i < Input::touchCount(); ++i) { const Touch& t = Input::getTouch(i); ... }
//   if (Input::getKey(Key::Space)) ...      held now
//   if (Input::getKeyUp(Key::A)) ...        released since the previous frame
//   float v = Input::getAxis("Vertical");   eased in [-1, 1], see assets/input.json
#include "engine/input/InputSystem.h"

namespace eng {

class Input {
public:
    // The mouse's left button is this finger (source id for injectTouch).
    static constexpr int64_t kMouseFinger = InputSystem::kMouseFinger;
    // The runner's press/drag verbs use kScriptedPressFirst + n.
    static constexpr int64_t kScriptedPressFirst = InputSystem::kScriptedPressFirst;

    static int touchCount();
    // Index 0 is the finger that has been down longest. Throws a Fault outside
    // [0, touchCount()).
    static const Touch& getTouch(int index);
    static bool getKey(Key key);
    static bool getKeyDown(Key key);
    static bool getKeyUp(Key key);
    static float getAxis(std::string_view name);
    static int screenWidth();
    static int screenHeight();

    // Feeding (pixels, origin bottom-left, y up). See InputSystem.
    static bool injectTouch(int64_t source, TouchPhase phase, glm::vec2 pixel);
    static bool injectKey(Key key, bool down);
    static void setScreenSize(int width, int height);
    static void releaseAll();

    static InputSystem& system();
};

} // namespace eng
