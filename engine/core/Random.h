#pragma once
// Uniform random integers for game code, from one seeded generator (--seed),
// so headless runs repeat exactly.
#include <cstdint>

namespace eng {

class Random {
public:
    static void seed(uint64_t s);
    // Uniform in [lo, hiExclusive); lo when the range is empty.
    static int range(int lo, int hiExclusive);
    // Uniform in [0, 1).
    static float value();
};

} // namespace eng
