#pragma once
// A coin field the garage scene carries; nothing reads or writes it, and it
// has no link to the garage's live balance. It does nothing in any step.
#include "engine/core/Behaviour.h"

#include <cstdint>

namespace eng {
class ClassRegistry;
}

class CoinSystem : public eng::Behaviour {
public:
    std::int32_t MainCoin = 0;

    static void describe(eng::ClassRegistry& registry);
};
