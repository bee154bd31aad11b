/*
 * Works in two passes over the container's children at creation: the first numbers every button
 * and collects it, the second disables and greys those past the highest unlocked index. Buttons at
 * or below that index keep the state the scene gave them.
 */
#include "game/levels/Lock_Level.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Scenes.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "game/PrefKeys.h"
#include "game/levels/Mision_Clic_UI_Script.h"
#include "game/run/LevelManagar.h"

#include <algorithm>

using namespace eng;

void Lock_Level::describe(ClassRegistry& r)
{
    r.add<Lock_Level>("Lock_Level").field("transform_Parent_Marhele", &Lock_Level::transform_Parent_Marhele);
}

void Lock_Level::onCreate()
{
    // Held in 64 bits so that adding 1 below cannot overflow, even for the largest stored 32-bit
    // value.
    const int64_t highest = Preferences::getInt(prefkeys::kMaxLevel);
    levelManager = Scenes::findFirst<LevelManager>();
    Transform& container = *transform_Parent_Marhele;
    std::vector<Mision_Clic_UI_Script*> buttons;
    for (size_t i = 0; i < container.childCount(); ++i) {
        Transform& child = container.child(i);
        list_Marhale.push_back(&child);
        auto& button = need(child.getComponent<Mision_Clic_UI_Script>(),
                            "a level button (Mision_Clic_UI_Script) on a child of the container");
        // Locked buttons are numbered too, so the index always equals the place in the container.
        button.This_Level = int32_t(i);
        buttons.push_back(&button);
    }
    // A negative prefkeys::kMaxLevel (an edited store) locks every button.
    for (size_t i = size_t(std::max<int64_t>(highest + 1, 0)); i < buttons.size(); ++i) {
        // Disabled first: a locked button without an image still ignores the pointer.
        buttons[i]->setEnabled(false);
        // The colour is replaced, not blended. With a highest index of 3, buttons 0 to 3 stay open
        // and greying starts at 4.
        need(buttons[i]->getComponent<Image>(), "an image on a locked level button").setColor(kLockedColor);
    }
}
