#pragma once
// Holds a car's material and skin texture for the scene; nothing reads them.
// Its created, first-frame and per-frame steps do nothing, so it overrides none.
#include "engine/core/Behaviour.h"

#include <string>

namespace eng {
class ClassRegistry;
}

class Script_Sking_Car : public eng::Behaviour {
public:
    std::string material_Car;  // material asset name
    std::string Sking_Car;     // 2D texture asset name

    static void describe(eng::ClassRegistry& registry);
};
