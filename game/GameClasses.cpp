#include "game/GameClasses.h"

#include "game/cameras/CameraFBI.h"
#include "game/garage/ShopMenuLoader.h"
#include "game/run/LevelManagar.h"
#include "game/run/DeadPanelScript.h"
#include "game/run/Marhale_Manage.h"
#include "game/run/Pause.h"
#include "game/run/Pushing.h"
#include "game/run/SceneSwitch.h"
#include "game/run/Vectori.h"
#include "game/run/VictoryPanelScript.h"
#include "game/run/WinCode.h"
#include "game/vehicle/Anti_Wheel.h"
#include "game/vehicle/CarSystem.h"
#include "game/vehicle/Car_Editor_Script.h"
#include "game/vehicle/Farmun.h"
#include "game/vehicle/Light_Car.h"
#include "game/vehicle/Movement.h"
#include "game/vehicle/Movement_Selct_Car.h"
#include "game/vehicle/Movement_Test.h"
#include "game/vehicle/Script_Sking_Car.h"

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

    // Level select and bonus levels.

    // Garage and coins.
    ShopMenuLoader::describe(r);

    // Settings, sound and frame rate.

    // Advertising.

}
