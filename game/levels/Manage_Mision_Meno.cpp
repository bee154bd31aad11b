/*
 * Runs once, on the component's first frame, and needs the level-button component on each child of
 * the container. Numbers start at 0 in child order, so reordering the children changes which level
 * a button starts.
 */
#include "game/levels/Manage_Mision_Meno.h"

#include "engine/core/ClassRegistry.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "game/PrefKeys.h"
#include "game/levels/Mision_Clic_UI_Script.h"

#include <string>

using namespace eng;

void Manage_Mision_Meno::describe(ClassRegistry& r)
{
    r.add<Manage_Mision_Meno>("Manage_Mision_Meno")
        .field("Parent_Mision", &Manage_Mision_Meno::Parent_Mision)
        .field("txtCoin", &Manage_Mision_Meno::txtCoin);
}

void Manage_Mision_Meno::onStart()
{
    Transform& container = *Parent_Mision;
    for (size_t i = 0; i < container.childCount(); ++i) {
        Transform& button = container.child(i);
        All_Mision.push_back(&button);
        need(button.getComponent<Mision_Clic_UI_Script>(), "a level button (Mision_Clic_UI_Script) on a child of the container")
            .This_Level = int32_t(i);
    }
    // Read once here; a balance that changes while the menu is open does not reach this label.
    txtCoin->setText(std::to_string(Preferences::getInt(prefkeys::kCoin)));
}
