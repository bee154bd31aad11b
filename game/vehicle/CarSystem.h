#pragma once
// Shows the car the garage selected: when created it activates exactly that
// car's object, hides the seven others and raises that car's flag.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace eng {
class ClassRegistry;
class SceneObject;
} // namespace eng

class CarSystem : public eng::Behaviour {
public:
    eng::Ref<eng::SceneObject> supra, prid, g206, l90, mazda, g405, bmw, benz, Nissan, Dena, Smand, Parse;
    bool bol_Parse = false, bol_Samand = false, bol_L90 = false, bol_Mazda = false, bol_Nissan = false,
         bol_Dena = false, bol_Perid = false, bol_206 = false, bol_405 = false, bol_Supra = false,
         bol_Bnez = false, bol_bmw = false;

    static void describe(eng::ClassRegistry& registry);

protected:
    void onCreate() override;

private:
    void SwitchCar(int32_t id);
};
