#pragma once
// Small text helpers the game's labels and log lines rely on.
#include <glm/glm.hpp>

#include <cstdint>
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
// character but tab (C0, DEL and U+0080..U+009F), written as \xNN per byte:
// safe to print whatever file it came from.
std::string printableText(std::string_view text);
// A size for messages: "512 bytes", "16 MiB", "16.1 MiB", "1.5 GiB". Fractions
// are rounded up, so a size above a limit never prints as the limit.
std::string byteSizeText(std::uint64_t bytes);

} // namespace eng
