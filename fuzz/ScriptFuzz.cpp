// Input-script parser: any bytes must give commands and error lines, never a
// crash, a hang or undefined behaviour; the error lines stay capped, every
// command is one the runner can play, and the order is by frame.
#include "engine/app/InputScript.h"
#include "engine/core/ValueText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {
bool known(const eng::ScriptCommand& c)
{
    const std::string& v = c.verb;
    if (v == "touch") return c.sub == "down" || c.sub == "move" || c.sub == "up" || c.sub == "cancel";
    if (v == "key") return (c.sub == "down" || c.sub == "up") && !c.name.empty();
    if (v == "press" || v == "release" || v == "click" || v == "probe") return !c.name.empty();
    if (v == "drag") return !c.name.empty() && c.steps >= 1 && c.steps <= eng::InputScript::maxDragFrames;
    if (v == "ad") return c.sub == "close" || c.sub == "complete";
    return v == "pause" || v == "resume" || v == "quit";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const eng::InputScript s = eng::InputScript::parse(text, "fuzz.txt");
    if (s.errors.size() > eng::InputScript::maxErrorLines + 1) __builtin_trap();
    int frame = 0;
    for (const eng::ScriptCommand& c : s.commands) {
        if (c.frame < frame || !known(c) || !std::isfinite(c.x) || !std::isfinite(c.y)) __builtin_trap();
        frame = c.frame;
    }
    // What the runner prints of them is text, and escaping it again changes nothing.
    for (const std::string& e : s.errors) {
        const std::string shown = eng::printableText(e);
        if (eng::printableText(shown) != shown) __builtin_trap();
    }
    return 0;
}
