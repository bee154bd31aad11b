#pragma once
// Mirrors the garage's selected car into "CheckCar1".."CheckCar8" (one-hot) and
// "LastCheckSelected": on its first frame, and in the frame after the garage
// writes a new CheckSelected (or after "LastCheckSelected" went missing). Each
// rewrite saves the store, which also makes the garage's unsaved writes stick.
#include "engine/core/Behaviour.h"

#include <cstdint>

namespace eng {
class ClassRegistry;
}

class ControlShop : public eng::Behaviour {
public:
    std::int32_t CheckCar1 = 0, CheckCar2 = 0, CheckCar3 = 0, CheckCar4 = 0, CheckCar5 = 0, CheckCar6 = 0,
                 CheckCar7 = 0, CheckCar8 = 0;
    // The selected car id as the mirror knows it; BuySystem writes it on each selection.
    std::int32_t CheckSelected = 0;

    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void SetCarSelection(std::int32_t selectedCar);
};
