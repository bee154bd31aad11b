#pragma once
// Widget queries for game code and the headless runner, on the current
// engine's UiSystem.
//   Ui::isPointerOverWidget(Input::getTouch(0).fingerId)   (test eventSystemPresent() first)
//   runner `press Pedal`: o = Ui::findWidget("Pedal"); c = Ui::screenCenter(*o);
//       Input::injectTouch(Input::kScriptedPressFirst + n, TouchPhase::Began, *c)
#include "engine/ui/UiSystem.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace eng {

class SceneObject;

class Ui {
public:
    static UiSystem& system();
    static bool eventSystemPresent();
    static bool isPointerOverWidget(int fingerId);
    // The centre of the object's rectangle in screen pixels (laid out now);
    // empty when the object has no ScreenRect.
    static std::optional<glm::vec2> screenCenter(SceneObject& object);
    // The widget named `name` in the loaded scenes: the first active object
    // with a ScreenRect, else the first such object at all; nullptr if none.
    static SceneObject* findWidget(const std::string& name);
};

} // namespace eng
