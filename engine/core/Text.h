#pragma once
// Small text helpers the game's labels and log lines rely on.
#include <glm/glm.hpp>

#include <string>

namespace eng {

// The shortest text that reads back as the same 32-bit float: 0.9 -> "0.9", 40 -> "40".
std::string floatText(float v);
// "True" / "False", as boolean values appear in log lines.
inline const char* boolText(bool b) { return b ? "True" : "False"; }
// "#RRGGBB" or "#RRGGBBAA" to RGBA in [0, 1]; false (out untouched) when malformed.
bool parseHexColor(const std::string& text, glm::vec4& out);

} // namespace eng
