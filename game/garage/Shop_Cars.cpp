/*
 * Both step operations move the position by one without a range check and leave the wrapping to
 * SetCars, which then redraws everything from the corrected position. The first frame runs the
 * same path, so the scene's initial active states do not matter for the listed cars and buttons.
 */
#include "game/garage/Shop_Cars.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RtlText.h"

#include <string>

using namespace eng;

void Shop_Cars::describe(ClassRegistry& r)
{
    r.add<Shop_Cars>("Shop_Cars")
        .field("Cars", &Shop_Cars::Cars)
        .field("Button_Car", &Shop_Cars::Button_Car)
        .field("Name_Cars", &Shop_Cars::Name_Cars)
        .field("Car_Text", &Shop_Cars::Car_Text)
        .field("Car_Price", &Shop_Cars::Car_Price)
        .field("rtlText_Price", &Shop_Cars::rtlText_Price)
        .op("Plus_Lenght", &Shop_Cars::Plus_Lenght)
        .op("Mines_Lenght", &Shop_Cars::Mines_Lenght)
        .op("SetCars", &Shop_Cars::SetCars);
}

void Shop_Cars::onStart() { SetCars(); }

void Shop_Cars::SetCars()
{
    const auto n = std::int32_t(Cars.size());
    // With 12 cars, stepping on from 11 gives 12 and wraps to 0; stepping back from 0 gives -1 and
    // wraps to 11.
    if (Lenght >= n) Lenght = 0;
    else if (Lenght < 0) Lenght = n - 1;
    rtlText_Price->setText(std::to_string(at(Car_Price, Lenght, "Shop_Cars.Car_Price")));
    for (std::int32_t i = 0; i < n; ++i) {
        at(Button_Car, i, "Shop_Cars.Button_Car")->setActive(i == Lenght);
        Cars[size_t(i)]->setActive(i == Lenght);
    }
    Car_Text->setText(at(Name_Cars, Lenght, "Shop_Cars.Name_Cars"));
}

void Shop_Cars::Plus_Lenght()
{
    ++Lenght;
    SetCars();
    // Logged after SetCars, so the line carries the wrapped position.
    Log::line(std::to_string(Lenght));
}

void Shop_Cars::Mines_Lenght()
{
    --Lenght;
    SetCars();
    Log::line(std::to_string(Lenght));
}
