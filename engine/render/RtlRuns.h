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

// The ISO 15924 script of the first Hebrew or Arabic letter, for shaping;
// null when the text has none (digits, Latin), which is then shaped left to
// right: shaped right to left, "1500" would read "0051".
const char* rtlScript(std::string_view utf8);

// What a right-to-left label hands the shaper: its left-to-right runs reversed
// when it is shaped right to left, that is when it holds a right-to-left
// letter; otherwise the text as it stands ("Pebble" stays "Pebble").
std::string rtlShapingText(std::string_view utf8);

} // namespace eng
