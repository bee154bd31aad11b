#pragma once
// `--record FILE`: writes what the player does as an input script that the
// headless runner replays. After each frame it reads the frame's settled input
// events: a finger that lands on a named widget and lifts without wandering
// becomes "press NAME" / "release NAME" (so the script survives a widget
// moving); any other finger (the steering wheel's drags) stays raw touch
// lines; keys are "key down NAME" / "key up NAME". The file ends with the
// frame's "quit", so a replay stops where the recording did.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class InputRecorder {
public:
    explicit InputRecorder(std::string path) : path_(std::move(path)) {}

    // Creates the file now, so a path that cannot be written stops the run
    // before anything is played; false (and a line on stderr) then.
    bool open() const;
    // After frame `frame` has run: records the input events it settled.
    void capture(int frame);
    // The script so far, fingers still down included, ending with "FRAMES quit".
    std::string script(int frames) const;
    // Writes script(frames) to the file; false (and a line on stderr) on failure.
    bool finish(int frames) const;

private:
    struct Finger {
        std::string widget;  // the receiver under the landing point, "" for none
        int began = 0;
        float wander = 0.0f;  // largest distance from the landing point, pixels
        float x0 = 0.0f, y0 = 0.0f;
        std::vector<std::pair<int, std::string>> raw;  // frame, "touch ..." text
        int ended = -1;
    };
    using Lines = std::vector<std::pair<int, std::string>>;  // frame, script text
    // Appends the finger's lines to `out`: a press/release pair for a tap on a widget, else its raw touches.
    static void close(Finger&& f, Lines& out);

    std::string path_;
    std::map<int, Finger> open_;  // by the settled finger id
    Lines lines_;
};

} // namespace eng
