#pragma once
// Values that are easy to get wrong on the way to the file and back; shared by
// the tests and the child process that writes them.
#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace prefs_test {

inline const std::vector<std::pair<std::string, std::int32_t>> sampleInts = {
    {"Coin", 150},
    {"Zero", 0},
    {"Min", std::numeric_limits<std::int32_t>::min()},
    {"Max", std::numeric_limits<std::int32_t>::max()},
};

inline const std::vector<std::pair<std::string, float>> sampleFloats = {
    {"savePitch", 40.0f},
    {"Tenth", 0.1f},
    {"Third", 1.0f / 3.0f},
    {"NegZero", -0.0f},
    {"Tiny", std::numeric_limits<float>::denorm_min()},
    {"Huge", FLT_MAX},
    {"Lowest", -FLT_MAX},
    {"NaN", std::numeric_limits<float>::quiet_NaN()},
    {"Inf", std::numeric_limits<float>::infinity()},
    {"NegInf", -std::numeric_limits<float>::infinity()},
};

inline const std::vector<std::pair<std::string, std::string>> sampleStrings = {
    {"Bonus24Time", "1/1/2027 7:35:00 AM"},
    {"Empty", ""},
    {"Escapes", "say \"hi\"\n\ttab \\ slash /"},
    {"Unicode", "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xe2\x80\x93 \xe2\x9c\x93"},
    {"Nul", std::string("a\0b", 3)},
    {"\xda\xa9\xd9\x84\xdb\x8c\xd8\xaf", "key in Persian"},
    {"", "empty key"},
};

} // namespace prefs_test

namespace prefs_test {

// The saving loop's text for a counter value: its length and letter vary with
// the counter, so a file mixing two saves does not check out.
inline std::string padFor(std::int32_t counter)
{
    std::string pad(std::size_t(counter % 4096) + 100, char('a' + counter % 26));
    pad.append("#").append(std::to_string(counter));
    return pad;
}

constexpr int loopFloats = 50;

} // namespace prefs_test

namespace prefs_test {

// "f<k>", the saving loop's float keys. (Built by appending: g++ 12 at -O3
// warns falsely on `"f" + std::to_string(k)`.)
inline std::string floatKey(int k)
{
    std::string key = "f";
    key += std::to_string(k);
    return key;
}

} // namespace prefs_test
