#pragma once
// The headless runner's input script: one command a line, "FRAME VERB ARGS".
//   0 touch down 0 640 360     (also move, up, cancel; finger id, x, y in pixels, y up)
//   30 press Pedal             pointer down on the centre of the object named Pedal
//   90 release Pedal           pointer up
//   120 click Next             down, and up one frame later
//   130 drag Wheel -200 0 20   from its centre by dx, dy over 20 frames
//   140 key down Space         (also key up NAME)
//   150 pause                  application paused (held keys and fingers let go); "resume" comes back
//   160 probe Car206           prints "probe Car206 active=1 x=.. y=.. z=.." (and " sound=playing",
//                              "stopped" or "muted" for an object with an AudioSource)
//   170 ad close               (also ad complete) the showing test ad
//   600 quit
// Names are the rest of the line. Blank lines and lines starting with # are skipped.
// Numbers are finite; a drag lasts 1 to maxDragFrames frames.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct ScriptCommand {
    int frame = 0;
    int line = 0;
    std::string verb;               // touch, press, release, click, drag, key, pause, resume, probe, ad, quit
    std::string sub;                // touch: down/move/up/cancel; key: down/up; ad: close/complete
    std::string name;               // press/release/click/drag/probe: object name; key: key name
    long long finger = 0;
    float x = 0, y = 0;             // touch position, or drag offset
    int steps = 1;                  // drag frames
};

struct InputScript {
    static constexpr int maxDragFrames = 100000;  // half an hour at 60 frames a second

    // Bad lines past this many are counted, not kept: a file of garbage costs
    // no more memory or output than its first lines.
    static constexpr std::size_t maxErrorLines = 50;

    std::vector<ScriptCommand> commands;  // ordered by frame, then line
    std::vector<std::string> errors;      // "FILE:LINE: what", then "... and N more errors" past the cap

    static InputScript parse(const std::string& text, const std::string& fileName);
};

// The script in the file at `path`, its bad lines printed and skipped; nullopt
// (with a line on stderr) when the file cannot be read.
std::optional<InputScript> readInputScript(const std::string& path);

} // namespace eng
