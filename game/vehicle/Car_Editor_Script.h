#pragma once
// A marker component: objects may carry it and nothing happens.
#include "engine/core/Behaviour.h"

namespace eng {
class ClassRegistry;
}

class Car_Editor_Script : public eng::Behaviour {
public:
    static void describe(eng::ClassRegistry& registry);
};
