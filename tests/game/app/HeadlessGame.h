#pragma once
// The real game run headless on the fixture driving scene, as the command
// line would run it, with what it printed and logged.
#include <string>
#include <vector>

namespace test {

struct GameRun {
    int code = -1;
    std::string out, err;
    std::vector<std::string> log;
};

// `input` is the script's path, `prefs` the preferences file; `extra` flags
// follow the standard ones.
GameRun runHeadless(const std::string& input, const std::string& prefs, int frames,
                    const std::vector<std::string>& extra = {});

} // namespace test
