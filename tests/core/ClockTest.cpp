/*
 * Checks the clock's text form in both directions and its calendar arithmetic. Results are
 * optional, so malformed text and impossible dates show up as empty values rather than as some
 * nearby time.
 */
#include "CoreFixture.h"

#include "engine/core/Clock.h"

using namespace test;

class ClockTest : public EngineTest {};

TEST_F(ClockTest, DateTimeTextRoundTripsAndRejectsOtherForms)
{
    const int64_t t = 1798761600 + 3723;  // whole seconds
    const std::string text = eng::Clock::format(t);
    // Ten characters of date, a space and eight of time.
    EXPECT_EQ(text.size(), 19u);
    EXPECT_EQ(eng::Clock::parse(text), t);
    for (const char* bad : {"", "1/1/2027 10:00:00 AM", "2027-02-31 10:00:00", "2027-01-01T10:00:00", "2027-01-01 10:00"})
        EXPECT_FALSE(eng::Clock::parse(bad).has_value()) << bad;
    eng::Clock::pin(t);
    // Pinned time does not run on, so exact equality holds.
    EXPECT_EQ(eng::Clock::now(), t);
}

// Wall-clock seconds: whole days of the calendar apart, leap days included,
// and dates that do not exist refused.
TEST_F(ClockTest, WallSecondsCountTheCalendarAlone)
{
    using eng::Clock;
    struct Case {
        const char* a;
        const char* b;
        int64_t seconds;  // b minus a
    } cases[] = {
        {"1970-01-01 00:00:00", "1970-01-02 00:00:00", 86400},
        {"2027-03-27 12:30:00", "2027-03-28 12:30:00", 86400},
        {"2028-02-28 23:59:59", "2028-03-01 00:00:00", 86401},
        {"2027-12-31 23:00:00", "2028-01-01 01:00:00", 7200},
        {"1969-12-31 23:59:59", "1970-01-01 00:00:00", 1},
        {"0001-01-01 00:00:00", "9999-12-31 23:59:59", 315537897599},
    };
    // In the leap-year case, one second reaches 29 February and that whole day adds 86400, giving
    // 86401.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " to " + c.b);
        // Guards the dereferences below, which would be undefined on an empty result.
        ASSERT_TRUE(Clock::wallSeconds(c.a) && Clock::wallSeconds(c.b));
        EXPECT_EQ(*Clock::wallSeconds(c.b) - *Clock::wallSeconds(c.a), c.seconds);
    }
    EXPECT_EQ(Clock::wallSeconds("1970-01-01 00:00:00"), 0);
    for (const char* bad : {"2027-02-29 10:00:00", "2028-02-30 10:00:00", "2027-04-31 10:00:00", "2027-13-01 10:00:00",
                            "1/1/2027 10:00:00 AM", ""})
        EXPECT_FALSE(Clock::wallSeconds(bad).has_value()) << bad;
    EXPECT_TRUE(Clock::wallSeconds("2028-02-29 10:00:00").has_value());
}
