/*
 * The stored last selection doubles as the change signal: each frame it is compared with
 * CheckSelected, and a difference triggers one full rewrite of the flags. That rewrite stores the
 * same id as the last selection, so the next frame finds them equal and writes nothing.
 */
#include "game/garage/ControlShop.h"

#include "engine/core/ClassRegistry.h"
#include "engine/prefs/Preferences.h"
#include "game/PrefKeys.h"

#include <string>

using namespace eng;

namespace {
constexpr std::int32_t ControlShop::* kCheckCar[8] = {
    &ControlShop::CheckCar1, &ControlShop::CheckCar2, &ControlShop::CheckCar3, &ControlShop::CheckCar4,
    &ControlShop::CheckCar5, &ControlShop::CheckCar6, &ControlShop::CheckCar7, &ControlShop::CheckCar8};
}

void ControlShop::describe(ClassRegistry& r)
{
    r.add<ControlShop>("ControlShop")
        .field("CheckCar1", &ControlShop::CheckCar1)
        .field("CheckCar2", &ControlShop::CheckCar2)
        .field("CheckCar3", &ControlShop::CheckCar3)
        .field("CheckCar4", &ControlShop::CheckCar4)
        .field("CheckCar5", &ControlShop::CheckCar5)
        .field("CheckCar6", &ControlShop::CheckCar6)
        .field("CheckCar7", &ControlShop::CheckCar7)
        .field("CheckCar8", &ControlShop::CheckCar8)
        .field(prefkeys::kSelectedCar, &ControlShop::CheckSelected);
}

void ControlShop::onStart()
{
    // With nothing stored, car 1 counts as selected.
    CheckSelected = Preferences::getInt(prefkeys::kSelectedCar, 1);
    SetCarSelection(CheckSelected);
}

void ControlShop::onUpdate()
{
    // A missing key reads as 0, which differs from car ids 1 to 8 and so forces a rewrite.
    if (Preferences::getInt(prefkeys::kLastSelectedCar, 0) != CheckSelected) SetCarSelection(CheckSelected);
}

void ControlShop::SetCarSelection(std::int32_t selectedCar)
{
    // For car 3, CheckCar3 becomes 1 and the other seven 0; an id outside 1 to 8 leaves all eight
    // at 0.
    for (int n = 1; n <= 8; ++n) this->*kCheckCar[n - 1] = n == selectedCar ? 1 : 0;
    for (int n = 1; n <= 8; ++n) Preferences::setInt(prefkeys::carChecked(n), this->*kCheckCar[n - 1]);
    Preferences::setInt(prefkeys::kLastSelectedCar, selectedCar);
    Preferences::save();
}
