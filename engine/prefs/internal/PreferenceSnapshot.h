#pragma once
// What the store hands to its writer: every entry at the moment of a save, and
// the file they belong in. Internal to engine/prefs (and its tests).
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

// One entry's value; the alternative is the entry's type ("int", "float", "string").
using PreferenceValue = std::variant<std::int32_t, float, std::string>;
using PreferenceEntries = std::vector<std::pair<std::string, PreferenceValue>>;

struct PreferenceSnapshot {
    std::string path;
    PreferenceEntries entries; // any order; the file is written sorted by key
};

} // namespace eng
