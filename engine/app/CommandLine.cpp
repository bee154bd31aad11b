/*
 * Turns the argument list into one CommandLine value, or into nullopt with a message. parse starts
 * from the struct's defaults and walks the arguments once from index 1, passing the text of
 * numeric options through number or floatNumber. The first bad option ends the walk, so the caller
 * gets a full set of options or none. A repeated option replaces its earlier value, except
 * --screenshot, which adds another entry.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

// from_chars skips no blanks and takes no plus sign, and the end check refuses leftovers, so "12"
// passes while " 12", "+12" and "12x" fail. For "12x" out has already been set to 12, so use it
// only when the result is true.
template <class T>
bool number(const std::string& text, T& out)
{
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// A finite number from `lo` to `hi`: "nan" and "inf" compare false to any
// bound, so they are refused by name, not by the range check.
bool floatNumber(const std::string& text, float& out, float lo, float hi)
{
    float v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v) || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

} // namespace

const char* CommandLine::usage()
{
    return "usage: clearance [--headless] [--frames N] [--fps F] [--seed N] [--data DIR] [--scene N|FILE]\n"
           "                 [--prefs FILE] [--log FILE] [--input FILE] [--record FILE] [--screenshot FRAME:FILE.png]\n"
           "                 [--size WxH] [--debug-lines] [--ads-delay SECONDS] [--ads-fill 0..1]\n";
}

std::optional<CommandLine> CommandLine::parse(int argc, const char* const* argv, std::string& error)
{
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the option's value, so the loop does not read that value as an option. The
        // next argument is taken whatever it looks like: "--data --headless" sets the directory to
        // "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") c.headless = true;
        else if (a == "--debug-lines") c.debugLines = true;
        else if (a == "--help" || a == "-h") c.help = true;
        else if (a == "--frames") {
            // The sign check refuses -1, so after a parse that value can only be the default,
            // meaning no limit was given.
            if (!value(v) || !number(v, c.frames) || c.frames < 0) return error = "--frames takes a whole number of frames", std::nullopt;
        } else if (a == "--fps") {
            if (!value(v) || !floatNumber(v, c.fps, 1.0f, 1000.0f))
                return error = "--fps takes a number of frames a second from 1 to 1000", std::nullopt;
            c.fpsGiven = true;
        } else if (a == "--seed") {
            if (!value(v) || !number(v, c.seed)) return error = "--seed takes a whole number", std::nullopt;
        } else if (a == "--data") {
            if (!value(c.dataDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(c.scene)) return std::nullopt;
        } else if (a == "--prefs") {
            if (!value(c.prefsFile)) return std::nullopt;
        } else if (a == "--log") {
            if (!value(c.logFile)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(c.inputFile)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(c.recordFile)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            // The first colon splits the value, so the file name may hold more of them:
            // "120:a:b.png" gives frame 120 and file "a:b.png". A colon at the very end leaves no
            // name and is refused.
            const size_t colon = v.find(':');
            int frame = 0;
            if (colon == std::string::npos || !number(v.substr(0, colon), frame) || frame < 0 || colon + 1 >= v.size())
                return error = "--screenshot takes FRAME:FILE.png, FRAME a frame number from 0", std::nullopt;
            c.screenshots.emplace_back(frame, v.substr(colon + 1));
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            if (x == std::string::npos || !number(v.substr(0, x), c.width) || !number(v.substr(x + 1), c.height) ||
                c.width < 64 || c.height < 64 || c.width > 16384 || c.height > 16384)
                return error = "--size takes WxH, each from 64 to 16384", std::nullopt;
        } else if (a == "--ads-delay") {
            float f = 0;
            if (!value(v) || !floatNumber(v, f, 0.0f, 600.0f))
                return error = "--ads-delay takes seconds from 0 to 600", std::nullopt;
            // adsDelay stays empty without the option, so a given 0 differs from no value and
            // still overrides the ads configuration.
            c.adsDelay = f;
        } else if (a == "--ads-fill") {
            float f = 0;
            if (!value(v) || !floatNumber(v, f, 0.0f, 1.0f)) return error = "--ads-fill takes a number from 0 to 1", std::nullopt;
            c.adsFill = f;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return c;
}

} // namespace eng
