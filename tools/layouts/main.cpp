// Compiles the layout maps (levelNN.txt) into layout templates (levelNN.json).
//   clearance_layoutc SRC_DIR OUT_DIR          writes the templates
//   clearance_layoutc --check SRC_DIR OUT_DIR  exit 1 when a committed template differs
#include "tools/layouts/LayoutMap.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    int a = 1;
    const bool check = argc > 1 && std::string(argv[1]) == "--check";
    if (check) ++a;
    // Counted from the first argument after the option, so exactly two directories have to remain
    // in both modes.
    if (argc - a != 2) {
        std::fprintf(stderr, "usage: clearance_layoutc [--check] SRC_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path src = argv[a], out = argv[a + 1];
    std::vector<fs::path> maps;
    std::error_code ec;
    // With the error code, a directory that cannot be opened yields an empty range instead of an
    // exception, and the check below reports it.
    for (const auto& e : fs::directory_iterator(src, ec))
        if (e.path().extension() == ".txt") maps.push_back(e.path());
    if (ec || maps.empty()) {
        std::fprintf(stderr, "no layout maps (*.txt) in %s\n", src.c_str());
        return 2;
    }
    // Directory order is unspecified; sorting keeps the order of the messages the same between
    // runs.
    std::sort(maps.begin(), maps.end());
    int bad = 0;
    for (const fs::path& p : maps) {
        std::ifstream in(p);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> errors;
        const layouts::LayoutMap map = layouts::LayoutMap::parse(text.str(), p.filename().string(), errors);
        // The line is searched only on a map that parsed without errors.
        if (errors.empty() && layouts::drivingLine(map).empty())
            errors.push_back(p.filename().string() + ": no way from the start to the goal");
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        if (!errors.empty()) {
            ++bad;
            continue;
        }
        // The ordered JSON keeps its keys in insertion order, which lets --check compare whole
        // texts. Any change of indent or final newline here makes every committed template differ.
        const std::string json = layouts::compile(map).dump(1) + "\n";
        const fs::path target = out / (p.stem().string() + ".json");
        if (check) {
            std::ifstream old(target);
            std::stringstream have;
            have << old.rdbuf();
            // A template that does not exist yet counts as a difference.
            if (!old || have.str() != json) {
                std::fprintf(stderr, "%s does not match %s: run the layouts target and commit the result\n",
                             target.c_str(), p.c_str());
                ++bad;
            }
        } else {
            std::ofstream o(target, std::ios::binary);
            o << json;
            if (!o) {
                std::fprintf(stderr, "cannot write %s\n", target.c_str());
                ++bad;
            }
        }
    }
    // A bad map does not stop the others, so one run reports them all.
    return bad ? 1 : 0;
}
