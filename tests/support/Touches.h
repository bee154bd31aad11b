#pragma once
// Fingers on widgets, as an input script's "press NAME" / "release NAME":
// each pressed widget gets a finger of its own on its screen centre. Needs
// the ui module (test_support_ui).
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/ui/Ui.h"
#include "tests/support/TestEngine.h"

#include <glm/vec2.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace testsupport {

inline glm::vec2 screenCentre(eng::SceneObject& widget, const std::string& name)
{
    std::optional<glm::vec2> c = eng::Ui::screenCenter(widget);
    if (!c) throw std::runtime_error(name + " has no screen rectangle");
    return *c;
}

// The widget named NAME anywhere on the canvases (Ui::findWidget).
inline eng::SceneObject& widget(const std::string& name)
{
    eng::SceneObject* o = eng::Ui::findWidget(name);
    if (!o) throw std::runtime_error("no widget " + name);
    return *o;
}

// Widgets by path in an engine's scenes; no frames run between the calls
// except in click(). The engine is passed each time, so a test may replace it.
class Touches {
public:
    static glm::vec2 centreOf(eng::Engine& engine, const std::string& path)
    {
        return screenCentre(object(engine, path), path);
    }
    void press(eng::Engine& engine, const std::string& path)
    {
        const int64_t f = eng::Input::kScriptedPressFirst + int64_t(fingers_.size());
        fingers_[path] = f;
        eng::Input::injectTouch(f, eng::TouchPhase::Began, centreOf(engine, path));
    }
    void release(eng::Engine& engine, const std::string& path)
    {
        auto f = fingers_.find(path);
        if (f == fingers_.end()) throw std::runtime_error("release of " + path + ", which is not pressed");
        eng::Input::injectTouch(f->second, eng::TouchPhase::Ended, centreOf(engine, path));
        fingers_.erase(f);
    }
    // Press, a frame, release, a frame.
    void click(eng::Engine& engine, const std::string& path)
    {
        press(engine, path);
        frames(engine, 1);
        release(engine, path);
        frames(engine, 1);
    }

private:
    std::map<std::string, int64_t> fingers_;
};

} // namespace testsupport
