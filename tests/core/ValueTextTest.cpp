/*
 * Checks number and colour text conversion: shortest float text, and hex colours with or without
 * alpha.
 */
#include "CoreFixture.h"

#include "engine/core/ValueText.h"

using namespace test;

class ValueTextTest : public EngineTest {};

TEST_F(ValueTextTest, FloatTextIsTheShortestThatReadsBack)
{
    EXPECT_EQ(eng::floatText(0.9f), "0.9");
    EXPECT_EQ(eng::floatText(40.0f), "40");
    // The product rounds to exactly 90 as a float, so no stray digits show.
    EXPECT_EQ(eng::floatText(0.9f * 100.0f), "90");
    EXPECT_EQ(eng::floatText(-2.5f), "-2.5");
}

TEST_F(ValueTextTest, HexColoursAreSixOrEightDigitsAfterAHash)
{
    glm::vec4 c(0.0f);
    ASSERT_TRUE(eng::parseHexColor("#31FF00", c));
    EXPECT_NEAR(c.r, 0x31 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    ASSERT_TRUE(eng::parseHexColor("#ff000080", c));
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    // Among these: no hash, five digits, letters outside hex.
    for (const char* bad : {"31FF00", "#31FF0", "#GG0000", ""}) EXPECT_FALSE(eng::parseHexColor(bad, c)) << bad;
}
