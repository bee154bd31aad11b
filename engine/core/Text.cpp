/*
 * Turns a float into text with fmt's default format, whatever the locale.
 */
#include "engine/core/Text.h"

#include <fmt/format.h>

namespace eng {

std::string floatText(float v) { return fmt::format("{}", v); }

} // namespace eng
