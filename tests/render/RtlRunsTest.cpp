// Numbers and Latin words in right-to-left labels come out left to right.
#include "engine/render/RtlRuns.h"

#include <gtest/gtest.h>

TEST(RtlRuns, ReversesEachLeftToRightRunOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"1250", "0521"},
        {"-20", "02-"},                          // the sign goes with the number
        {"a-b", "b-a"},
        {"1,250.5", "5.052,1"},
        {"سکه 1250", "سکه 0521"},
        {"12 سکه 34", "21 سکه 43"},
        {"Level 12", "21 leveL"},
        {"۱۲۳", "۳۲۱"},                          // Persian digits read left to right too
        {"سلام", "سلام"},
        {"90% ", "%09 "},
        {"\xE2\x82", "\xE2\x82"},                // a cut UTF-8 sequence is left alone
    };
    for (const auto& [in, expected] : cases) EXPECT_EQ(eng::reverseLtrRuns(in), expected) << in;
}

TEST(RtlRuns, ALabelWithoutARightToLeftLetterIsShapedAsItStands)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Pebble", "Pebble"},  // a car name in a right-to-left field
        {"1500", "1500"},
        {"", ""},
        {"سکه 1250", "سکه 0521"},
        {"שלום 12", "שלום 21"},
    };
    for (const auto& [in, expected] : cases) EXPECT_EQ(eng::rtlShapingText(in), expected) << in;
    EXPECT_EQ(eng::rtlScript("Pebble"), nullptr);
    EXPECT_STREQ(eng::rtlScript("a سکه"), "Arab");
    EXPECT_STREQ(eng::rtlScript("שלום"), "Hebr");
}
