// Writes assets/levels/level_buttons.json: one level button per layout of the
// level manager template. Usage: clearance_levelmenu ASSETS_DIR
#include "tools/levelmenu/LevelButtons.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR\n", argv[0]);
        return 2;
    }
    const std::string assets = argv[1];
    const std::string managerPath = assets + "/" + tools::LevelButtons::kLevelManagerFile;
    std::ifstream in(managerPath);
    std::stringstream ss;
    ss << in.rdbuf();
    // Without exceptions, bad JSON becomes a discarded value, which is no object, so layoutCount
    // returns nullopt. A missing file, bad JSON and a missing list therefore all end in the
    // message below. An empty list is accepted and gives a container without buttons.
    const auto manager = nlohmann::json::parse(ss.str(), nullptr, false);
    const auto count = tools::LevelButtons::layoutCount(manager);
    if (!in || !count) {
        std::fprintf(stderr, "%s: no LevelManager with a \"Marahel\" list\n", managerPath.c_str());
        return 1;
    }
    const std::string outPath = assets + "/" + tools::LevelButtons::kFile;
    // Opening truncates the file, so this waits until the count is known; a failed read leaves the
    // old buttons in place.
    std::ofstream out(outPath, std::ios::trunc);
    out << tools::LevelButtons::text(tools::LevelButtons::container(*count));
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", outPath.c_str());
        return 1;
    }
    std::printf("%s: %zu level buttons\n", outPath.c_str(), *count);
    return 0;
}
