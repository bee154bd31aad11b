#pragma once
// An empty component that layouts may carry; it does nothing.
#include "engine/core/Behaviour.h"

namespace eng {
class ClassRegistry;
}

class Vectori : public eng::Behaviour {
public:
    static void describe(eng::ClassRegistry& registry);
};
