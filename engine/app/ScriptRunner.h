#pragma once
// Applies the input script's commands frame by frame, through the same input
// and widget routing a finger or a key would use.
#include "engine/app/InputScript.h"

#include <map>
#include <string>
#include <vector>

namespace eng {

class Engine;

class ScriptRunner {
public:
    explicit ScriptRunner(InputScript script) : script_(std::move(script)) {}

    // Before frame `frame` runs. Returns false once a quit command was met.
    bool apply(Engine& engine, int frame);
    bool quitRequested() const { return quit_; }

private:
    struct Followup {
        int frame;
        long long finger;
        int phase;  // TouchPhase as int
        float x, y;
    };
    // A drag's moves are made as its frames come, so its length costs nothing up front.
    struct Drag {
        int start;
        int steps;
        long long finger;
        float x, y, dx, dy;
    };
    void run(Engine& engine, const ScriptCommand& c, int frame);
    // The centre of the shown widget `name`; false with an error line naming it otherwise.
    bool widgetCenter(const std::string& name, float& x, float& y, int line);
    long long fingerFor(const std::string& name);

    InputScript script_;
    size_t next_ = 0;
    std::vector<Followup> followups_;
    std::vector<Drag> drags_;
    std::map<std::string, long long> pressed_;
    long long nextFinger_ = 0;
    bool quit_ = false;
};

} // namespace eng
