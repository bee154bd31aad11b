#include "CoreFixture.h"

#include "engine/core/Clock.h"

using namespace test;

class ClockTest : public EngineTest {};

TEST_F(ClockTest, DateTimeTextRoundTripsAndRejectsOtherForms)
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
