/*
 * A press passes its choice to the driving scene in two ways: the level index goes into the level
 * manager, and an unpaid bonus level's index goes into the store. Both are written before the load
 * routine starts. Separately, a routine started on the first frame settles the badge from the
 * stored paid flag.
 */
#include "game/levels/Mision_Clic_UI_Script.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/ValueText.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"
#include "game/PrefKeys.h"
#include "game/SceneIndex.h"
#include "game/run/LevelManagar.h"

#include <memory>

using namespace eng;

void Mision_Clic_UI_Script::describe(ClassRegistry& r)
{
    r.add<Mision_Clic_UI_Script>("Mision_Clic_UI_Script")
        .field("This_Level", &Mision_Clic_UI_Script::This_Level)
        .field("text_loading", &Mision_Clic_UI_Script::text_loading)
        .field("panel_loading", &Mision_Clic_UI_Script::panel_loading)
        .op("tttt", &Mision_Clic_UI_Script::tttt);
}

ScreenRect& Mision_Clic_UI_Script::badgeRect(SceneObject& button)
{
    // Child indices start at 0, so the badge is the button's second child.
    SceneObject& badge = button.child(1);
    return need(dynamic_cast<ScreenRect*>(&badge.transform()), "a screen rectangle (\"rect\") on the bonus badge");
}

void Mision_Clic_UI_Script::onPointerDown(const PointerEvent&)
{
    panel_loading->setActive(false);
    setManagerLevel();
    const std::string usedKey = prefkeys::bonusUsed(This_Level);
    Log::format("Level: {} | Is_Bounes: {} | BonusUsed Value: {}", This_Level, boolText(Is_Bounes),
                Preferences::getInt(usedKey));
    if (Is_Bounes) {
        // A paid level skips the arming but still loads like an ordinary one.
        if (Preferences::getInt(usedKey) == 0) {
            Preferences::setInt(prefkeys::kArmedBonus, This_Level);
            Preferences::save();
            Log::format(">>> CurrentBonusLevel set to: {}", This_Level);
        }
        // Lowered whether or not the level was paid, so another press on this button does not arm
        // the bonus again.
        Is_Bounes = false;
    }
    Preferences::save();
    startRoutine(enum_load());
}

void Mision_Clic_UI_Script::tttt()
{
    // A widget binding calls this directly, so a locked level has to be refused here.
    if (!enabled()) return;
    panel_loading->setActive(false);
    setManagerLevel();
    Preferences::save();
    startRoutine(enum_load());
}

void Mision_Clic_UI_Script::setManagerLevel()
{
    need(Scenes::findFirst<LevelManager>(), "the level manager").Level = This_Level;
}

// Runs across frames: each pass shows the progress, then yields until the next frame so the screen
// can redraw. A progress of 0.25 is shown as 25 percent.
Routine Mision_Clic_UI_Script::enum_load()
{
    panel_loading->setActive(true);
    const std::shared_ptr<AsyncLoad> load = Scenes::loadAsync(sceneindex::kDriving);
    while (!load->done) {
        text_loading->setText(floatText(load->progress * 100.0f) + "%");
        Log::line(floatText(load->progress));
        co_await nextFrame();
    }
    panel_loading->setActive(false);
}

void Mision_Clic_UI_Script::onStart() { startRoutine(Test()); }

Routine Mision_Clic_UI_Script::Test()
{
    // Numbering also happens in another component's first-frame code, so the wait keeps This_Level
    // from being read too early, whichever starts first.
    co_await nextFrame();
    SceneObject& button = object();
    // An ordinary level leaves its badge as it is, and a button with fewer than two children has
    // no badge to touch.
    if (button.childCount() < 2 || !Is_Bounes) co_return;
    const bool shown = Preferences::getInt(prefkeys::bonusUsed(This_Level)) == 0;
    Log::format("{} ee = {}", button.name(), boolText(shown));
    button.child(1).setActive(shown);
    badgeRect(button).setAnchoredPosition(kBadgePosition);
}
