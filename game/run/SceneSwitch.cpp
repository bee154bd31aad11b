/*
 * Gives widgets commands that load a scene by index or set the time scale. The load commands also
 * put the scale back to 1, because a game stopped by Pause would otherwise carry scale 0 into the
 * next scene. SceneMenu goes through a routine; the others act at once.
 */
#include "game/run/SceneSwitch.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "game/SceneIndex.h"
#include "game/garage/ShopMenuLoader.h"

using namespace eng;

void SceneSwitch::describe(ClassRegistry& r)
{
    r.add<SceneSwitch>("SceneSwitch")
        .op("SceneMenu", &SceneSwitch::SceneMenu)
        .op("OpenShopMenu", &SceneSwitch::OpenShopMenu)
        .op("SceneShop", &SceneSwitch::SceneShop)
        .op("SceneGame", &SceneSwitch::SceneGame)
        .op("Pause", &SceneSwitch::Pause)
        .op("UnPause", &SceneSwitch::UnPause);
}

void SceneSwitch::SceneMenu() { startRoutine(enum_Menu()); }

// A one-frame wait goes on at time scale 0, so this also leaves a paused game.
Routine SceneSwitch::enum_Menu()
{
    co_await nextFrame();
    Scenes::load(sceneindex::kMenu);
    Time::setScale(1.0f);
}

void SceneSwitch::OpenShopMenu()
{
    // Static, so it outlives the scene change; raised before the load so that the garage can find
    // it.
    ShopMenuLoader::OpenShopMenu = true;
    Scenes::load(sceneindex::kGarage);
    Time::setScale(1.0f);
}

// Leaves the chosen-panel request as it is.
void SceneSwitch::SceneShop()
{
    Scenes::load(sceneindex::kGarage);
    Time::setScale(1.0f);
}

void SceneSwitch::SceneGame()
{
    Scenes::load(sceneindex::kDriving);
    Time::setScale(1.0f);
}

void SceneSwitch::Pause() { Time::setScale(0.0f); }

void SceneSwitch::UnPause() { Time::setScale(1.0f); }
