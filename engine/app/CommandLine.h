#pragma once
// The game's command line. Options (all optional):
//   --headless  --frames N  --fps F  --seed N  --data DIR  --scene N|FILE
//   --prefs FILE  --log FILE  --input FILE  --record FILE  --screenshot FRAME:FILE.png (repeatable)
//   --size WxH  --debug-lines  --ads-delay S  --ads-fill P
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct CommandLine {
    bool headless = false;
    int frames = -1;          // -1: until quit
    float fps = 60.0f;        // headless frame rate (fixed frame time 1/fps)
    bool fpsGiven = false;
    uint64_t seed = 1;
    std::string dataDir;
    std::string scene;        // a build index or a scene file
    std::string prefsFile;
    std::string logFile;
    std::string inputFile;
    std::string recordFile;   // writes the player's input as a script
    std::vector<std::pair<int, std::string>> screenshots;
    int width = 1280;
    int height = 720;
    bool debugLines = false;
    std::optional<float> adsDelay;
    std::optional<float> adsFill;
    bool help = false;
    // A headless run without --frames stops here even if nothing quits it
    // (an hour at 60 frames a second); not an option, tests set it lower.
    int frameCap = 60 * 60 * 60;

    // nullopt and a message naming the bad option on error.
    static std::optional<CommandLine> parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
};

} // namespace eng
