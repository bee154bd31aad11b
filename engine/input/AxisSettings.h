#pragma once
// A named axis driven by keys, eased toward the pressed value and back to 0.
// Read from assets/input.json:
//   {"axes": [{"name": "Vertical", "positive": ["W", "Up"], "negative": ["S", "Down"],
//              "rise": 3, "fall": 3, "snap": true}, ...]}
#include "engine/input/Key.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace eng {

struct AxisSettings {
    std::string name;
    std::vector<Key> positive;  // any held gives +1
    std::vector<Key> negative;  // any held gives -1; both directions held cancel to 0
    // Units per second toward the pressed value (so 3 reaches 1 in 1/3 s).
    float rise = 3.0f;
    // Units per second back to 0 while nothing is pressed.
    float fall = 3.0f;
    // Pressing the opposite direction first drops the value to 0 at once.
    bool snap = true;

    // "Vertical" (W/S/Up/Down) and "Horizontal" (D/A/Right/Left) with the
    // defaults above; also what assets/input.json ships.
    static std::vector<AxisSettings> defaults();

    // Parses {"axes": [...]}. On bad data returns empty and sets `error` to a
    // line naming `source`, the axis and the field, and what to write instead.
    static std::optional<std::vector<AxisSettings>> parse(const nlohmann::json& doc, const std::string& source,
                                                          std::string& error);
};

} // namespace eng
