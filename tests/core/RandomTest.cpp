/*
 * Draws integers from a seeded generator and checks the bounds and the repeat.
 */
#include "CoreFixture.h"

#include "engine/core/Random.h"

using namespace test;

class RandomTest : public EngineTest {};

TEST_F(RandomTest, RandomRangeIsInclusiveExclusiveAndRepeatsForASeed)
{
    eng::Random::seed(7);
    std::vector<int> a;
    bool sawLo = false, sawHiMinus1 = false;
    for (int i = 0; i < 2000; ++i) {
        int v = eng::Random::range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLo |= v == 3;
        sawHiMinus1 |= v == 5;
        // Kept to compare with the draws after the same seed is set again.
        if (i < 20) a.push_back(v);
    }
    EXPECT_TRUE(sawLo && sawHiMinus1);
    eng::Random::seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(eng::Random::range(3, 6), a[size_t(i)]);
    // An empty range gives back its bound.
    EXPECT_EQ(eng::Random::range(4, 4), 4);
}
