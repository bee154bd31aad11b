#pragma once
// Small text helpers the game's labels and log lines rely on.
#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace eng {

// The shortest text that reads back as the same 32-bit float: 0.9 -> "0.9", 40 -> "40".
std::string floatText(float v);
// "True" / "False", as boolean values appear in log lines.
inline const char* boolText(bool b) { return b ? "True" : "False"; }
// "#RRGGBB" or "#RRGGBBAA" to RGBA in [0, 1]; false (out untouched) when malformed.
bool parseHexColor(const std::string& text, glm::vec4& out);
// `text` with every byte that is not part of valid UTF-8, and every control
// byte but tab, written as \xNN: safe to print whatever file it came from.
std::string printableText(std::string_view text);

} // namespace eng
