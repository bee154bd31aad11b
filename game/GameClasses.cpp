#include "game/GameClasses.h"

#include "game/cameras/CameraFBI.h"
#include "game/garage/ShopMenuLoader.h"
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

    // Cameras.
    CameraFBI::describe(r);

    // Level select and bonus levels.

    // Garage and coins.
    ShopMenuLoader::describe(r);

    // Settings, sound and frame rate.
    AudioManager::describe(r);
    Setting::describe(r);
    Stting_Car::describe(r);
    SaveSttings::describe(r);
    FPSManager::describe(r);
    Script_FPS_Show::describe(r);

    // Advertising.

}
