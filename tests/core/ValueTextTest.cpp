#include "CoreFixture.h"

#include "engine/core/Clock.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/Random.h"
#include "engine/core/ValueText.h"

using namespace test;

class UtilTest : public EngineTest {};

TEST_F(UtilTest, FloatTextIsTheShortestThatReadsBack)
{
    EXPECT_EQ(eng::floatText(0.9f), "0.9");
    EXPECT_EQ(eng::floatText(40.0f), "40");
    EXPECT_EQ(eng::floatText(0.9f * 100.0f), "90");
    EXPECT_EQ(eng::floatText(-2.5f), "-2.5");
}

TEST_F(UtilTest, HexColours)
{
    glm::vec4 c(0.0f);
    ASSERT_TRUE(eng::parseHexColor("#31FF00", c));
    EXPECT_NEAR(c.r, 0x31 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    ASSERT_TRUE(eng::parseHexColor("#ff000080", c));
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    for (const char* bad : {"31FF00", "#31FF0", "#GG0000", ""}) EXPECT_FALSE(eng::parseHexColor(bad, c)) << bad;
}

TEST_F(UtilTest, RandomRangeIsInclusiveExclusiveAndRepeatsForASeed)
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
        if (i < 20) a.push_back(v);
    }
    EXPECT_TRUE(sawLo && sawHiMinus1);
    eng::Random::seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(eng::Random::range(3, 6), a[size_t(i)]);
    EXPECT_EQ(eng::Random::range(4, 4), 4);
}

TEST_F(UtilTest, DateTimeTextRoundTripsAndRejectsOtherForms)
{
    const int64_t t = 1798761600 + 3723;  // whole seconds
    const std::string text = eng::Clock::format(t);
    EXPECT_EQ(text.size(), 19u);
    EXPECT_EQ(eng::Clock::parse(text), t);
    for (const char* bad : {"", "1/1/2027 10:00:00 AM", "2027-02-31 10:00:00", "2027-01-01T10:00:00", "2027-01-01 10:00"})
        EXPECT_FALSE(eng::Clock::parse(bad).has_value()) << bad;
    eng::Clock::pin(t);
    EXPECT_EQ(eng::Clock::now(), t);
}

TEST_F(UtilTest, DebugLinesAreFreeWhenOffAndLastOneFrame)
{
    eng::DebugDraw::line({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1});
    EXPECT_EQ(engine->findModule<eng::DebugDraw>(), nullptr) << "off: nothing is even created";
    eng::DebugDraw::setEnabled(true);
    eng::DebugDraw::ray({0, 0, 0}, {0, 1, 0}, {0, 1, 0, 1});
    EXPECT_EQ(engine->module<eng::DebugDraw>().lines().size(), 1u);
    frames(1);
    EXPECT_TRUE(engine->module<eng::DebugDraw>().lines().empty());
}
