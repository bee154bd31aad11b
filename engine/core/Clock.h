#pragma once
// Local date and time as text in one fixed form, "YYYY-MM-DD HH:MM:SS", and
// back. Tests and the headless runner can pin "now".
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

class Clock {
public:
    // Seconds since the epoch; the pinned value when one is set.
    static int64_t now();
    static void pin(std::optional<int64_t> secondsSinceEpoch);
    static std::string format(int64_t secondsSinceEpoch);  // local time
    static std::string nowText() { return format(now()); }
    // Exactly the form above, else nullopt (no guessing).
    static std::optional<int64_t> parse(const std::string& text);
    // The date and time the text reads, in the form above, as seconds counted
    // on the calendar alone (as if the zone had no offset and no daylight
    // saving): the difference of two is the difference of the two wall-clock
    // readings. Nullopt for text not in the form or a date that does not exist.
    static std::optional<int64_t> wallSeconds(const std::string& text);
};

} // namespace eng
