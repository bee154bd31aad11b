#pragma once
// Scene data of the level menu's button container: one button per level
// layout of the level manager, "Level 1" to "Level N", twenty to a page in
// five columns and four rows, each made from levels/level_button.json with
// its own place and level-number label. The committed file is what this
// makes (tests/game/levels checks it); after adding layouts run the
// `level_buttons` target and commit assets/levels/level_buttons.json.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace tools {

class LevelButtons {
public:
    static constexpr const char* kFile = "levels/level_buttons.json";  // under assets/
    static constexpr const char* kLevelManagerFile = "run/level_manager.json";

    // The number of entries of the LevelManager's "Marahel" in a template's
    // data, searched through its children; nullopt when it has none.
    static std::optional<size_t> layoutCount(const nlohmann::json& levelManagerTemplate);
    // The container template ({"object": ...}) with `count` buttons.
    static nlohmann::ordered_json container(size_t count);
    // The file text: one button a line, so a new level is a one-line diff.
    static std::string text(const nlohmann::ordered_json& container);
};

} // namespace tools
