#pragma once
// Scene changes and pause commands for widgets of any scene. Every scene
// change leaves the time scale at 1; the menu is requested one frame later.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace eng {
class ClassRegistry;
}

class SceneSwitch : public eng::Behaviour {
public:
    void SceneMenu();
    // Opens the garage on its chosen panel (raises ShopMenuLoader's request).
    void OpenShopMenu();
    void SceneShop();
    void SceneGame();
    void Pause();
    void UnPause();

    static void describe(eng::ClassRegistry& registry);

private:
    eng::Routine enum_Menu();
};
