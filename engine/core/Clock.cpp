/*
 * Turns seconds into local date text and back, with the current time replaced by a value held in
 * the Engine while one is pinned. Both text readers first pass through the same strict field
 * splitter. One then lets mktime apply the local zone, while the other counts plain calendar days
 * and ignores zones.
 */
#include "engine/core/Clock.h"

#include "engine/core/Engine.h"

#include <fmt/format.h>

#include <cctype>
#include <ctime>

namespace eng {

int64_t Clock::now()
{
    if (Engine::exists() && Engine::current().pinnedClock()) return *Engine::current().pinnedClock();
    return int64_t(std::time(nullptr));
}

void Clock::pin(std::optional<int64_t> s) { Engine::current().pinnedClock() = s; }

std::string Clock::format(int64_t seconds)
{
    std::time_t t = std::time_t(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                       tm.tm_hour, tm.tm_min, tm.tm_sec);
}

namespace {

// The fields of "YYYY-MM-DD HH:MM:SS" (tm_year from 1900, tm_mon from 0), each
// in its range; the day is not yet checked against its month.
std::optional<std::tm> fields(const std::string& s)
{
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    // Digits are checked before stoi runs, which would throw on letters and accept a sign or a
    // leading space.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    auto num = [&](size_t at, size_t len) { return std::stoi(s.substr(at, len)); };
    std::tm tm{};
    tm.tm_year = num(0, 4) - 1900;
    tm.tm_mon = num(5, 2) - 1;
    tm.tm_mday = num(8, 2);
    tm.tm_hour = num(11, 2);
    tm.tm_min = num(14, 2);
    tm.tm_sec = num(17, 2);
    // -1 leaves it to mktime to work out whether daylight saving applies.
    tm.tm_isdst = -1;
    if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
        tm.tm_sec > 60)
        return std::nullopt;
    return tm;
}

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int m, int d)
{
    // Years run from March here, so a leap day comes last and shifts no other month. 2024-03-01
    // gives era 5, yoe 24, doy 0 and doe 8766, hence 730485 + 8766 - 719468 = 19783.
    y -= m <= 2;
    // Subtracting 399 makes the division round down: January of year 0 has y = -1 and needs era
    // -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

std::optional<int64_t> Clock::wallSeconds(const std::string& s)
{
    const std::optional<std::tm> tm = fields(s);
    if (!tm) return std::nullopt;
    const int year = tm->tm_year + 1900, month = tm->tm_mon + 1;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (tm->tm_mday > lengths[tm->tm_mon] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
    return daysFromCivil(year, month, tm->tm_mday) * 86400 + tm->tm_hour * 3600 + tm->tm_min * 60 + tm->tm_sec;
}

std::optional<int64_t> Clock::parse(const std::string& s)
{
    const std::optional<std::tm> read = fields(s);
    if (!read) return std::nullopt;
    std::tm tm = *read;
    // mktime rewrites tm, so the requested date is kept to spot a day it rolled into the next
    // month.
    const std::tm asked = tm;
    std::time_t t = std::mktime(&tm);
    if (t == std::time_t(-1)) return std::nullopt;
    if (tm.tm_mday != asked.tm_mday || tm.tm_mon != asked.tm_mon) return std::nullopt;  // e.g. 31 February
    return int64_t(t);
}

} // namespace eng
