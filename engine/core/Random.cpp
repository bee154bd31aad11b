/*
 * Draws numbers from the current engine's one generator, so results depend on the order of calls.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace eng {

void Random::seed(uint64_t s) { Engine::current().random().seed(s); }

int Random::range(int lo, int hiExclusive)
{
    if (hiExclusive <= lo) return lo;
    // Both ends are inclusive: range(0, 6) draws 0 to 5.
    std::uniform_int_distribution<int> d(lo, hiExclusive - 1);
    return d(Engine::current().random());
}

float Random::value()
{
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    float v = d(Engine::current().random());
    // Rounding can yield exactly 1.
    return v >= 1.0f ? 0.0f : v;
}

} // namespace eng
