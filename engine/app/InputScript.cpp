/*
 * Reads script text into a list of commands ordered by frame, with messages for the lines it could
 * not use. parse takes one line at a time: frame number, verb, then the arguments that verb needs.
 * A line that fails a check adds a message and is dropped, and parsing goes on with the next.
 * Whether a named object or key exists is not checked here; that comes up when the command runs.
 * readInputScript adds the file reading and prints the messages.
 */
#include "engine/app/InputScript.h"

#include "engine/core/FileText.h"
#include "engine/core/ValueText.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace eng {

namespace {
// A finite number filling all of `word` ("nan", "inf", "1e39" are not).
bool finite(const std::string& word, float& out)
{
    // from_chars refuses a leading plus, so it is stepped over: "+5" reads as 5.
    const char* begin = word.data() + (word.size() > 1 && word[0] == '+' ? 1 : 0);
    const char* end = word.data() + word.size();
    auto [p, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Takes what is left of the line as one name, so spaces inside it survive: " Big Pedal \r" gives
// "Big Pedal". Trimming the carriage return lets files with CRLF line ends name the same objects.
std::string rest(std::istringstream& in)
{
    std::string r;
    std::getline(in, r);
    const size_t a = r.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = r.find_last_not_of(" \t\r");
    return r.substr(a, b - a + 1);
}
} // namespace

InputScript InputScript::parse(const std::string& text, const std::string& file)
{
    InputScript s;
    std::istringstream lines(text);
    std::string line;
    int n = 0;
    std::size_t moreErrors = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // the file.
        ++n;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream in(line);
        ScriptCommand c;
        c.line = n;
        auto bad = [&](const std::string& what) {
            // With 60 bad lines, 50 messages are kept and moreErrors reaches 10, which becomes one
            // closing line after the loop. errors can thus hold one entry more than maxErrorLines.
            if (s.errors.size() < maxErrorLines) s.errors.push_back(fmt::format("{}:{}: {}", file, n, what));
            else ++moreErrors;
        };
        if (!(in >> c.frame) || c.frame < 0) {
            bad("a line starts with a frame number");
            continue;
        }
        if (!(in >> c.verb)) {
            bad("a verb follows the frame number");
            continue;
        }
        if (c.verb == "touch") {
            std::string x, y;
            // The coordinates are read as words first, so finite can refuse a word with trailing
            // text, such as "12px".
            if (!(in >> c.sub >> c.finger >> x >> y) || !finite(x, c.x) || !finite(y, c.y) ||
                (c.sub != "down" && c.sub != "move" && c.sub != "up" && c.sub != "cancel")) {
                bad("touch takes down|move|up|cancel ID X Y");
                continue;
            }
        } else if (c.verb == "key") {
            in >> c.sub;
            c.name = rest(in);
            if ((c.sub != "down" && c.sub != "up") || c.name.empty()) {
                bad("key takes down|up NAME");
                continue;
            }
        } else if (c.verb == "press" || c.verb == "release" || c.verb == "click" || c.verb == "probe") {
            c.name = rest(in);
            if (c.name.empty()) {
                bad(c.verb + " takes an object name");
                continue;
            }
        } else if (c.verb == "drag") {
            // drag NAME DX DY FRAMES: the name may hold spaces, the last three are numbers.
            std::string all = rest(in);
            std::istringstream back(all);
            std::vector<std::string> words;
            // The numbers are picked from the back. "Left Wheel -200 0 20" gives five words: 20 is
            // the frame count, 0 is y and -200 is x, and the two words left are joined again as
            // "Left Wheel". Several spaces in a row within the name become one.
            for (std::string w; back >> w;) words.push_back(w);
            if (words.size() < 4) {
                bad("drag takes NAME DX DY FRAMES");
                continue;
            }
            const std::string& frames = words.back();
            auto [end, ec] = std::from_chars(frames.data(), frames.data() + frames.size(), c.steps);
            if (ec != std::errc() || end != frames.data() + frames.size() || !finite(words[words.size() - 2], c.y) ||
                !finite(words[words.size() - 3], c.x)) {
                bad("drag takes NAME DX DY FRAMES");
                continue;
            }
            // At least one step means that the runner sends a move to the full offset before it
            // lifts the finger.
            if (c.steps < 1 || c.steps > maxDragFrames) {
                bad(fmt::format("a drag lasts 1 to {} frames", maxDragFrames));
                continue;
            }
            words.resize(words.size() - 3);
            for (size_t i = 0; i < words.size(); ++i) c.name += (i ? " " : "") + words[i];
        } else if (c.verb == "ad") {
            in >> c.sub;
            if (c.sub != "close" && c.sub != "complete") {
                bad("ad takes close|complete");
                continue;
            }
        } else if (c.verb != "pause" && c.verb != "resume" && c.verb != "quit") {
            bad("unknown verb " + printableText(c.verb));
            continue;
        }
        s.commands.push_back(c);
    }
    if (moreErrors > 0) s.errors.push_back(fmt::format("{}: ... and {} more errors", file, moreErrors));
    // ScriptRunner walks the commands with a cursor and stops at the first later frame, so they
    // must ascend by frame. The stable sort keeps commands of one frame in the order of their
    // lines.
    std::stable_sort(s.commands.begin(), s.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    return s;
}

std::optional<InputScript> readInputScript(const std::string& path)
{
    std::string text, why;
    if (!FileText::read(path, text, why)) {
        std::fprintf(stderr, "cannot read the input script %s: %s\n", printableText(path).c_str(), why.c_str());
        return std::nullopt;
    }
    InputScript script = InputScript::parse(text, path);
    // Bad lines do not fail the read: the caller still gets the commands that parsed.
    for (const auto& e : script.errors) std::printf("error: %s\n", printableText(e).c_str());
    return script;
}

} // namespace eng
