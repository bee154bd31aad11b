#pragma once
// The garage's car browser: shows one car at a time with its button, name and
// price, stepping forward and back with wrap-around. The position starts at 0
// with each creation and is never stored; it is not a car id, and the price it
// shows is for display only (what a purchase charges is BuySystem's list).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class ClassRegistry;
class RtlText;
class SceneObject;
} // namespace eng

class Shop_Cars : public eng::Behaviour {
public:
    // By position; Button_Car, Name_Cars and Car_Price need at least as many entries as Cars.
    std::vector<eng::Ref<eng::SceneObject>> Cars;
    std::vector<eng::Ref<eng::SceneObject>> Button_Car;
    std::vector<std::string> Name_Cars;
    eng::Ref<eng::RtlText> Car_Text;
    eng::Ref<eng::RtlText> rtlText_Price;

    // Bound to widgets: the next and the previous car; each logs the new position.
    void Plus_Lenght();
    void Mines_Lenght();
    // Brings the position into range and shows the car at it.
    void SetCars();

    int position() const { return Lenght; }
    static void describe(eng::ClassRegistry& registry);

protected:
    void onStart() override;

private:
    // Display prices by position; the scene may replace the table.
    std::vector<std::int32_t> Car_Price{0, 1200, 2800, 5000, 7800, 11200, 15200, 19800, 25000, 30800, 37200, 40000};
    std::int32_t Lenght = 0;  // not serialized
};
