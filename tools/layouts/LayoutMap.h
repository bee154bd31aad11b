#pragma once
// A layout drawn as a map of characters, one cell 2 m across (x) by 4 m along
// (z): text cells are about twice as tall as wide, so the map reads to scale.
// The top row is the far end; the car starts on `S` facing up the map (+z),
// and the start cell's centre is the template's origin.
//
//   # comment lines and a header come first:
//   name Chicane
//   theme meadow          meadow | desert | snow | dusk (colours only)
//   map
//   #....G....#           the rows follow "map" to the end of the file
//
// Cells:  ' ' grass   '.' road   'S' start (road)   'G' goal zone (road)
//         '#' wall    'o' cone   '*' tree           'B' barrier block
//         'k' kerb (low, rides over)  '^' ramp up toward +z  'v' ramp down
//         '=' deck (as high as a ramp)  'x' gate (closed until a plate is
//         driven over)  'p' plate (the gate's trigger)
// '#', 'o', '*', 'B' and 'x' are obstacles ("Mane"). A wall ring encloses the
// map's rectangle, so no layout has an open edge; the piece of it straight
// ahead of the goal (in the driving line's direction, with nothing between)
// is a catch barrier instead, so a car that rolls on after its win is not lost.
#include <nlohmann/json.hpp>

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace layouts {

struct LayoutMap {
    static constexpr float kCellX = 2.0f;
    static constexpr float kCellZ = 4.0f;

    std::string name;
    std::string theme = "meadow";
    std::vector<std::string> rows;  // padded to one width, top row first
    int startCol = 0, startRow = 0;

    int width() const { return rows.empty() ? 0 : int(rows[0].size()); }
    int height() const { return int(rows.size()); }
    char at(int col, int row) const;
    // Centre of a cell in template coordinates (x right, z up the map).
    glm::vec2 centre(int col, int row) const;

    // Errors name the file and the line.
    static LayoutMap parse(const std::string& text, const std::string& fileName, std::vector<std::string>& errors);
};

// The template file ({"object": ...}) for a map.
nlohmann::ordered_json compile(const LayoutMap& map);

// A drivable line from the start to the goal (through a plate first when the
// map has a gate), as cell centres in template coordinates, kept away from
// obstacles where there is room. Empty when there is no way.
std::vector<glm::vec2> drivingLine(const LayoutMap& map);

} // namespace layouts
