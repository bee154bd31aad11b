/*
 * Resolves one index into a car controller and its rear lights and relays the frame, physics and
 * widget calls to that pair. The first-frame step takes the index from the flags on carSystem;
 * later calls look the pair up again, so a changed Lent_Movement or Lent_Light takes effect at the
 * next call. The frame and physics steps test the slot and skip when it is empty, while the widget
 * handlers dereference it and so need a filled one.
 */
#include "game/vehicle/Movement_Selct_Car.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "game/cameras/CameraFBI.h"
#include "game/vehicle/CarSystem.h"
#include "game/vehicle/Light_Car.h"
#include "game/vehicle/Movement.h"

using namespace eng;

void Movement_Selct_Car::describe(ClassRegistry& r)
{
    r.add<Movement_Selct_Car>("Movement_Selct_Car")
        .field("Movement", &Movement_Selct_Car::Movement)
        .field("light_car", &Movement_Selct_Car::light_car)
        .field("carSystem", &Movement_Selct_Car::carSystem)
        .field("Lent_Movement", &Movement_Selct_Car::Lent_Movement)
        .field("Lent_Light", &Movement_Selct_Car::Lent_Light)
        .field("cameraFBI", &Movement_Selct_Car::cameraFBI)
        .op("Run_Car_Down", &Movement_Selct_Car::Run_Car_Down)
        .op("NO_Run_Car_UP", &Movement_Selct_Car::NO_Run_Car_UP)
        .op("Break_Down", &Movement_Selct_Car::Break_Down)
        .op("Break_Up", &Movement_Selct_Car::Break_Up)
        .op("Light_Break_Down", &Movement_Selct_Car::Light_Break_Down)
        .op("Light_Break_Up", &Movement_Selct_Car::Light_Break_Up)
        .op("Dande_Slider_Light", &Movement_Selct_Car::Dande_Slider_Light)
        .op("ChapAngel_Wheel_Down", &Movement_Selct_Car::ChapAngel_Wheel_Down)
        .op("RastAngel_Wheel_Down", &Movement_Selct_Car::RastAngel_Wheel_Down)
        .op("Angel_Wheel_Up", &Movement_Selct_Car::Angel_Wheel_Up)
        .firstFrameOrder(kFirstFrameOrder);
}

::Movement& Movement_Selct_Car::selected() const
{
    return *at(Movement, Lent_Movement, "Movement_Selct_Car.Movement");
}

Light_Car& Movement_Selct_Car::selectedLights() const
{
    return *at(light_car, Lent_Light, "Movement_Selct_Car.light_car");
}

// With no flag raised both indexes keep their values, 0 by default. With several raised the lowest
// index wins: bol_Perid and bol_405 together give 1.
void Movement_Selct_Car::onStart()
{
    // Car index order: car ids 1, 6, 2, 3, 4, 7, 5, 8.
    const bool flags[] = {carSystem->bol_206, carSystem->bol_Perid, carSystem->bol_Parse, carSystem->bol_405,
                          carSystem->bol_L90, carSystem->bol_Samand, carSystem->bol_Dena, carSystem->bol_Mazda};
    for (int32_t i = 0; i < 8; ++i) {
        if (!flags[i]) continue;
        Lent_Movement = i;
        Lent_Light = i;
        break;
    }
    // The camera goes by which car object is active, not by the index chosen above, so the scene
    // must activate the selected car for the two to agree. With no active car the target stays as
    // it was.
    for (size_t i = 0; i < Movement.size(); ++i) {
        if (!Movement[i]->object().activeInHierarchy()) continue;
        cameraFBI->target = &Movement[i]->transform();
        break;
    }
}

// The selected controller if its slot is filled and alive, else nullptr.
::Movement* Movement_Selct_Car::selectedOrNone() const
{
    // With 8 slots, both -1 and 8 give nullptr, which lets the frame steps skip instead of reading
    // outside the vector.
    if (Lent_Movement < 0 || size_t(Lent_Movement) >= Movement.size()) return nullptr;
    return Movement[size_t(Lent_Movement)].get();
}

void Movement_Selct_Car::onUpdate()
{
    if (::Movement* car = selectedOrNone()) car->Update_();
    else Log::line("Ridi");
}

void Movement_Selct_Car::onFixedUpdate()
{
    if (::Movement* car = selectedOrNone()) car->FixedUpdate_();
}

void Movement_Selct_Car::Run_Car_Down()
{
    // Lights and controller are found through separate indexes, so Lent_Light has to follow
    // Lent_Movement or another car's lights would answer.
    selectedLights().Dande_();
    selected().Run_car();
}

void Movement_Selct_Car::NO_Run_Car_UP() { selected().No_Run_Car(); }

void Movement_Selct_Car::Break_Down()
{
    ::Movement& car = selected();
    // The press just stores the torque; it reaches the wheels in the car's next per-frame step.
    car.breake = ::Movement::kBrakeTorque;
    car.dasti = ::Movement::kBrakeTorque;
    selectedLights().Dande_();
}

void Movement_Selct_Car::Break_Up()
{
    ::Movement& car = selected();
    // The press left 6000 on both axles, so the release has to clear both fields.
    car.breake = 0.0f;
    car.dasti = 0.0f;
    selectedLights().Dande_();
}

void Movement_Selct_Car::Light_Break_Down() { selectedLights().Light_Brake_Down(); }
void Movement_Selct_Car::Light_Break_Up() { selectedLights().Light_Brake_Up(); }
void Movement_Selct_Car::Dande_Slider_Light() { selectedLights().Dande_(); }
void Movement_Selct_Car::ChapAngel_Wheel_Down() { selected().Chap_Angel_Wheel_Down(); }
void Movement_Selct_Car::RastAngel_Wheel_Down() { selected().Rast_Angel_Wheel_Down(); }
void Movement_Selct_Car::Angel_Wheel_Up() { selected().Angel_Wheel_Up(); }
