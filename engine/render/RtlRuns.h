#pragma once
// Right-to-left labels are shaped with the direction set to RTL, which lays
// every glyph out right to left, digits and Latin words included. Numbers and
// Latin words inside RTL text read left to right, so before shaping each such
// run is reversed in place (by code point): the RTL layout turns it back.
// Runs: ASCII and Latin-1/Extended-A/B letters, European and Arabic-Indic
// digits, with "." "," ":" "/" "-" and spaces kept inside a run when another
// run character follows them, a sign before a digit and a "%" after one.
#include <string>
#include <string_view>

namespace eng {

std::string reverseLtrRuns(std::string_view utf8);

} // namespace eng
