/*
 * Fills one class registry with the game's components by passing it to the static describe
 * function of one type after another. This code holds no names or fields itself; what gets
 * registered for a type is decided inside that type's describe. The calls run straight through,
 * grouped by area of the game, with no condition or early return between them.
 */
#include "game/GameClasses.h"

#include "game/ads/AdsBanner.h"
#include "game/ads/AdsInterstitial.h"
#include "game/ads/AdsReward.h"
#include "game/cameras/Camera.h"
#include "game/cameras/CameraFBI.h"
#include "game/cameras/Camera_Maneg.h"
#include "game/cameras/FreeLoock_Camera_Manege.h"
#include "game/cameras/Script_Camera_Off.h"
#include "game/garage/BuySystem.h"
#include "game/garage/CoinSystem.h"
#include "game/garage/ControlShop.h"
#include "game/garage/ShopMenuLoader.h"
#include "game/garage/Shop_Cars.h"
#include "game/levels/Bounes_Script.h"
#include "game/levels/Lock_Level.h"
#include "game/levels/Manage_Mision_Meno.h"
#include "game/levels/Mision_Clic_UI_Script.h"
#include "game/levels/UIScript_Marhaalemeno.h"
#include "game/run/DeadPanelScript.h"
#include "game/run/LevelManagar.h"
#include "game/run/Marhale_Manage.h"
#include "game/run/Pause.h"
#include "game/run/Pushing.h"
#include "game/run/SceneSwitch.h"
#include "game/run/Vectori.h"
#include "game/run/VictoryPanelScript.h"
#include "game/run/WinCode.h"
#include "game/settings/AudioManager.h"
#include "game/settings/FPSManager.h"
#include "game/settings/SaveSttings.h"
#include "game/settings/Script_FPS_Show.h"
#include "game/settings/Setting.h"
#include "game/settings/Stting_Car.h"
#include "game/vehicle/Anti_Wheel.h"
#include "game/vehicle/CarSystem.h"
#include "game/vehicle/Car_Editor_Script.h"
#include "game/vehicle/Farmun.h"
#include "game/vehicle/Light_Car.h"
#include "game/vehicle/Movement.h"
#include "game/vehicle/Movement_Selct_Car.h"
#include "game/vehicle/Movement_Test.h"
#include "game/vehicle/Script_Sking_Car.h"

// The registry comes in by reference, so all the calls below add to the caller's object and
// nothing is returned. A new component needs both its header above and a describe call here: with
// the header alone the code still compiles, but this function leaves the class out. The group a
// call stands in is for reading only and is not passed on to the registry.
void registerGameClasses(eng::ClassRegistry& r)
{
    // Vehicle and driving controls.
    Farmun::describe(r);
    Movement_Test::describe(r);
    Movement::describe(r);
    Light_Car::describe(r);
    CarSystem::describe(r);
    Car_Editor_Script::describe(r);
    Script_Sking_Car::describe(r);
    Anti_Wheel::describe(r);
    Movement_Selct_Car::describe(r);

    // Run flow and level progress.
    LevelManager::describe(r);
    Marhale_Manage::describe(r);
    VictoryPanelScript::describe(r);
    DeadPanelScript::describe(r);
    Pause::describe(r);
    SceneSwitch::describe(r);
    Pushing::describe(r);
    WinCode::describe(r);
    Vectori::describe(r);

    // Cameras.
    CameraFBI::describe(r);
    Camera_Maneg::describe(r);
    Script_Camera_Off::describe(r);
    FreeLoock_Camera_Manege::describe(r);
    // No header above is named after this type; its declaration arrives through one of the other
    // includes, so check for it before removing an include that looks unused.
    CameraIntroRotation::describe(r);

    // Level select and bonus levels.
    Mision_Clic_UI_Script::describe(r);
    UIScript_Marhaalemeno::describe(r);
    Manage_Mision_Meno::describe(r);
    Lock_Level::describe(r);
    Bounes_Script::describe(r);

    // Garage and coins.
    ControlShop::describe(r);
    BuySystem::describe(r);
    ShopMenuLoader::describe(r);
    CoinSystem::describe(r);
    Shop_Cars::describe(r);

    // Settings, sound and frame rate.
    AudioManager::describe(r);
    Setting::describe(r);
    Stting_Car::describe(r);
    SaveSttings::describe(r);
    FPSManager::describe(r);
    Script_FPS_Show::describe(r);

    // Advertising.
    AdsBanner::describe(r);
    AdsInterstitial::describe(r);
    AdsReward::describe(r);

}
