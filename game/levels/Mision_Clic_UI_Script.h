#pragma once
// One level button of the level menu: child i of the level-button container
// starts level index i when the pointer goes down on it. It writes the index
// into the level manager, arms the day's bonus when the level is an unpaid
// bonus level, saves the store and loads the driving scene while the loading
// panel shows the progress. One frame after its first frame it shows or hides
// its bonus badge (child 1) by the stored paid flag.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace eng {
class ClassRegistry;
class SceneObject;
class ScreenRect;
class Text;
} // namespace eng

class Mision_Clic_UI_Script : public eng::Behaviour, public eng::PointerHandler {
public:
    int32_t This_Level = 0;  // numbered by the level lock and the level menu
    eng::Ref<eng::Text> text_loading;
    eng::Ref<eng::SceneObject> panel_loading;
    bool Is_Bounes = false;  // set by the bonus manager; not scene data

    // The start without the bonus part, for a widget binding; a disabled button ignores it.
    void tttt();

    void onPointerDown(const eng::PointerEvent& e) override;

    // Where the bonus manager and the badge check put the badge.
    static constexpr glm::vec2 kBadgePosition{55.0f, -60.0f};
    // Child 1 of a level button and its rectangle (a Fault when either is missing).
    static eng::ScreenRect& badgeRect(eng::SceneObject& button);

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;

private:
    void setManagerLevel();
    eng::Routine enum_load();
    eng::Routine Test();
};
