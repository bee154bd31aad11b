/*
 * Turns a text map of one character per cell into a JSON scene template and finds a line a car can
 * drive through it. parse() reads the text into a LayoutMap, compile() emits the template's
 * objects from the cells, and drivingLine() searches a route on a finer grid; compile() uses that
 * route to learn towards which side the goal is entered. The start cell is the world origin,
 * columns run along x and rows run towards lower z. Obstacle sizes appear in both compile() and
 * drivingLine(), so a change to one belongs in the other.
 */
#include "tools/layouts/LayoutMap.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <cstring>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <sstream>

namespace layouts {

using Json = nlohmann::ordered_json;

namespace {

// Shared by ramps and decks, so that a deck's top is level with the high end of a ramp.
constexpr float kRampHeight = 0.7f;
// The characters parse() accepts in map rows; a space is bare ground. A new cell kind needs an
// entry here as well as its handling in compile() and, if it stops a car, in blocked() and
// drivingLine().
constexpr const char* kCells = " .SG#o*Bk^v=xp";


// Colours as hex strings. The pointers refer to string literals, so a Theme can be copied and
// returned freely.
struct Theme {
    const char* ground;
    const char* road;
    const char* wall;
    const char* crown;
};

// Any name without a branch of its own, meadow included, gets the last set of colours, so a map
// whose theme was reported as an error still has a palette.
Theme themeOf(const std::string& name)
{
    if (name == "desert") return {"#C8A86B", "#4A4440", "#B5835A", "#7A8A3A"};
    if (name == "snow") return {"#B4C0C9", "#4B5058", "#9FB3C8", "#2F5D46"};
    if (name == "dusk") return {"#4A5A48", "#2E3034", "#8E8AA0", "#2F5A36"};
    return {"#6E7B6A", "#3B3F44", "#C9C2B2", "#3F7D3A"};
}

// Three decimals: the templates stay readable and identical on every compiler.
double r3(double v)
{
    // A small negative such as -0.0002 rounds to -0.0, which would be written with its sign; the
    // comparison treats it as zero and returns a plain 0.0.
    const double r = std::round(v * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;
}
Json vec3(double x, double y, double z) { return Json::array({r3(x), r3(y), r3(z)}); }

Json renderer(const char* mesh, const char* material, const std::string& color)
{
    return Json{{"class", "Renderer"}, {"mesh", mesh}, {"material", material}, {"color", color}};
}
Json box(bool trigger = false) { return Json{{"class", "BoxCollider"}, {"isTrigger", trigger}}; }

// Builds one template object. A null scale or tag leaves its key out, and since the JSON type
// keeps insertion order, the order of these assignments is the order of the keys in the output.
Json object(const std::string& name, Json position, Json scale, Json components, const char* tag = nullptr)
{
    Json o;
    o["name"] = name;
    if (tag) o["tag"] = tag;
    o["position"] = std::move(position);
    if (!scale.is_null()) o["scale"] = std::move(scale);
    o["components"] = std::move(components);
    return o;
}

// A block of cells by its corner columns and rows. With both ends included, c0 = 2 and c1 = 4 is
// three cells wide.
struct Rect {
    int c0, r0, c1, r1;  // inclusive
};

// Greedy cover of the cells for which `in` holds by rectangles: as wide as it
// goes, then as deep as the whole width allows (when `tall`).
std::vector<Rect> rectangles(const LayoutMap& m, const std::function<bool(char)>& in, bool tall)
{
    // Marks cells already covered, so that no cell ends up in two rectangles.
    std::vector<std::vector<bool>> used(size_t(m.height()), std::vector<bool>(size_t(m.width()), false));
    std::vector<Rect> out;
    for (int r = 0; r < m.height(); ++r)
        for (int c = 0; c < m.width(); ++c) {
            if (used[size_t(r)][size_t(c)] || !in(m.at(c, r))) continue;
            // A rectangle holds one character, even when `in` accepts several: the row "..xx"
            // gives two rectangles. Callers rely on this when they read the kind from the first
            // cell.
            const char kind = m.at(c, r);
            int c1 = c;
            while (c1 + 1 < m.width() && !used[size_t(r)][size_t(c1 + 1)] && m.at(c1 + 1, r) == kind) ++c1;
            int r1 = r;
            // Deepens one row at a time while the next row matches over the full width found
            // above. A 2 by 2 block of '#' with a single '#' below its left cell gives one 2 by 2
            // rectangle and one single cell.
            while (tall && r1 + 1 < m.height()) {
                bool whole = true;
                for (int k = c; k <= c1 && whole; ++k) whole = !used[size_t(r1 + 1)][size_t(k)] && m.at(k, r1 + 1) == kind;
                if (!whole) break;
                ++r1;
            }
            for (int rr = r; rr <= r1; ++rr)
                for (int k = c; k <= c1; ++k) used[size_t(rr)][size_t(k)] = true;
            out.push_back({c, r, c1, r1});
        }
    return out;
}

struct Area {
    double x, z, w, d;
};
// World centre and size of a block of cells: the midpoint between the centres of its corner cells,
// and the inclusive cell count times the cell size. The z values come from the y of the vec2 that
// centre() returns.
Area area(const LayoutMap& m, const Rect& r)
{
    const glm::vec2 a = m.centre(r.c0, r.r0), b = m.centre(r.c1, r.r1);
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (r.c1 - r.c0 + 1) * double(LayoutMap::kCellX),
            (r.r1 - r.r0 + 1) * double(LayoutMap::kCellZ)};
}

} // namespace

// Anything outside the map reads as wall, so callers may look at a neighbour without checking the
// border first. Inside, it relies on rows of equal length, which parse() provides by padding.
char LayoutMap::at(int col, int row) const
{
    if (row < 0 || row >= height() || col < 0 || col >= width()) return '#';
    return rows[size_t(row)][size_t(col)];
}

// The start cell is (0, 0). The vec2's y is the world z, and it grows towards the top of the text:
// the row above the start is at +kCellZ, the row below at -kCellZ.
glm::vec2 LayoutMap::centre(int col, int row) const
{
    return {float(col - startCol) * kCellX, float(startRow - row) * kCellZ};
}

// Problems are appended to `errors` and reading goes on, so one run reports as many as it can. A
// map comes back even then, so the caller has to look at `errors` before using it. `file` serves
// for the messages alone.
LayoutMap LayoutMap::parse(const std::string& text, const std::string& file, std::vector<std::string>& errors)
{
    LayoutMap m;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    bool inMap = false;
    std::vector<int> rowLines;
    while (std::getline(in, line)) {
        ++n;
        // getline() leaves the carriage return of a CRLF file at the end of the line, where it
        // would count as an unknown cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // After the "map" line each line is taken as a row unchanged, because leading blanks are
        // cells and '#' is a wall there. The skipping of blank lines and '#' comments below
        // applies to the header part.
        if (inMap) {
            m.rows.push_back(line);
            rowLines.push_back(n);
            continue;
        }
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::string value;
        std::getline(words, value);
        // Strips the blanks between key and value: " desert" becomes "desert". For a blank value
        // the search gives npos, and min() turns that into the full length, so everything is
        // erased.
        value.erase(0, std::min(value.size(), value.find_first_not_of(" \t")));
        if (key == "map") inMap = true;
        else if (key == "name") m.name = value;
        else if (key == "theme") {
            if (value != "meadow" && value != "desert" && value != "snow" && value != "dusk")
                errors.push_back(fmt::format("{}:{}: theme is meadow, desert, snow or dusk, not '{}'", file, n, value));
            m.theme = value;
        } else errors.push_back(fmt::format("{}:{}: unknown header '{}' (name, theme, map)", file, n, key));
    }
    // Empty lines at the end of the text would otherwise become rows and push the near side of the
    // ring outward. rowLines shrinks in step, since it maps a row to its line number for messages.
    while (!m.rows.empty() && m.rows.back().find_first_not_of(' ') == std::string::npos) {
        m.rows.pop_back();
        rowLines.pop_back();
    }
    // Returns before the cell checks, which would only add complaints about a missing start and
    // goal.
    if (m.rows.empty()) {
        errors.push_back(fmt::format("{}: no map rows (they follow a line 'map')", file));
        return m;
    }
    size_t w = 0;
    for (const auto& r : m.rows) w = std::max(w, r.size());
    // Short rows are filled with bare ground up to the widest, so that a column below width()
    // exists in each row.
    for (auto& r : m.rows) r.resize(w, ' ');
    int starts = 0, goals = 0;
    for (int r = 0; r < m.height(); ++r)
        for (int c = 0; c < m.width(); ++c) {
            const char ch = m.rows[size_t(r)][size_t(c)];
            // strchr() also finds the terminating zero of kCells, so a zero character in the text
            // has to be refused separately.
            if (!std::strchr(kCells, ch) || ch == '\0')
                errors.push_back(fmt::format("{}:{}: unknown cell '{}' in column {}", file, rowLines[size_t(r)], ch, c + 1));
            // With several starts the last one read becomes the origin; the count is checked after
            // the loop.
            if (ch == 'S') {
                ++starts;
                m.startCol = c;
                m.startRow = r;
            }
            if (ch == 'G') ++goals;
        }
    if (starts != 1) errors.push_back(fmt::format("{}: the map needs exactly one start 'S', it has {}", file, starts));
    if (goals == 0) errors.push_back(fmt::format("{}: the map needs a goal zone 'G'", file));
    return m;
}

// Needs a map with at least one row and column, as the borders are taken from its corner cells.
// The result is {"object": {...}} with the parts as children of one root, in a fixed order.
Json compile(const LayoutMap& m)
{
    const Theme theme = themeOf(m.theme);
    Json children = Json::array();
    // Outer borders of the map, half a cell beyond the centres of the outermost cells. `far` is
    // the top row's side, `near` the bottom row's.
    const double left = m.centre(0, 0).x - LayoutMap::kCellX / 2.0;
    const double right = m.centre(m.width() - 1, 0).x + LayoutMap::kCellX / 2.0;
    const double far = m.centre(0, 0).y + LayoutMap::kCellZ / 2.0;
    const double near = m.centre(0, m.height() - 1).y - LayoutMap::kCellZ / 2.0;
    const double cx = (left + right) / 2.0, cz = (near + far) / 2.0, w = right - left, d = far - near;
    constexpr double margin = 14.0;

    // The box is 1 high and centred at -0.5, so its top is the plane y = 0 on which the rest
    // stands. The margin carries it out under the scenery trees.
    children.push_back(object("Ground", vec3(cx, -0.5, cz), vec3(w + 2 * margin, 1, d + 2 * margin),
                              Json::array({box(), renderer("box", "Ground", theme.ground)})));
    // Road under road cells, the gate and its plate; a start, goal, cone or
    // block is paved where it touches road, so a cone on grass stands on grass.
    LayoutMap road = m;
    // Repeats until a pass changes nothing, because a newly paved cell can pave its neighbour. In
    // "oo." the first pass paves the second cone and the next pass the first. Cells only ever turn
    // into '.', so it ends.
    for (bool grew = true; grew;) {
        grew = false;
        for (int r = 0; r < m.height(); ++r)
            for (int c = 0; c < m.width(); ++c) {
                char& ch = road.rows[size_t(r)][size_t(c)];
                if (ch != 'S' && ch != 'G' && ch != 'o' && ch != 'B') continue;
                for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    if (road.at(c + dc, r + dr) == '.') {
                        ch = '.';
                        grew = true;
                        break;
                    }
            }
    }
    int n = 0;
    // Gate and plate cells are paved too, as strips of their own. The road is a 0.01 thick sheet
    // lying on the ground, with no collider.
    for (const Rect& r : rectangles(road, [](char c) { return c == '.' || c == 'x' || c == 'p'; }, true)) {
        const Area a = area(m, r);
        children.push_back(object(fmt::format("Road{}", n++), vec3(a.x, 0.005, a.z), vec3(a.w, 0.01, a.d),
                                  Json::array({renderer("box", "Road", theme.road)})));
    }
    // The ring: closed on every side, corners overlapping. Where a car that
    // has won rolls on out of the goal zone straight into the ring, that piece
    // is a catch barrier, not an obstacle, so a won run is not lost after it.
    const double t = 0.6, h = 1.4;
    // What would stop a car rolling out of the goal. Kerbs, ramps and decks are not counted.
    auto blocked = [&](int c, int r) {
        const char ch = m.at(c, r);
        return ch == '#' || ch == 'B' || ch == 'o' || ch == '*' || ch == 'x';
    };
    // Looks from the cell after (c, r) straight to the map border; at the border itself the way
    // counts as clear.
    auto clearTo = [&](int c, int r, int dc, int dr) {
        for (c += dc, r += dr; c >= 0 && r >= 0 && c < m.width() && r < m.height(); c += dc, r += dr)
            if (blocked(c, r)) return false;
        return true;
    };
    // cells[i] true: ring cell i (along the side) lies behind the goal.
    auto side = [&](const std::string& name, bool alongX, double fixed, double from, double to, int count,
                    const std::function<bool(int)>& caught) {
        // Walks along one side and merges neighbouring cells with the same answer into one piece.
        // With count = 5 and cells 2 and 3 caught, it emits a wall up to cell 2, a catch piece
        // over cells 2 and 3, and a wall to the end.
        const double cell = alongX ? LayoutMap::kCellX : LayoutMap::kCellZ;
        int k = 0, pieces = 0;
        double a = from;
        // Emits the stretch from `a` to `b` and moves `a` on, so the pieces join without gaps. The
        // first keeps the bare name and later ones get a number; for catch pieces substr(4) cuts
        // off "Edge", so EdgeFar1 becomes CatchFar1. Catch pieces carry no "Mane" tag, which is
        // what sets them apart from walls.
        auto emit = [&](double b, bool catchPiece) {
            if (b - a < 1e-6) return;
            const double mid = (a + b) / 2, len = b - a;
            Json pos = alongX ? vec3(mid, h / 2, fixed) : vec3(fixed, h / 2, mid);
            Json scale = alongX ? vec3(len, h, t) : vec3(t, h, len);
            const std::string nm = pieces++ ? fmt::format("{}{}", name, pieces - 1) : name;
            if (catchPiece)
                children.push_back(object("Catch" + nm.substr(4), std::move(pos), std::move(scale),
                                          Json::array({box(), renderer("box", "Catch", "#2E2E2E")})));
            else
                children.push_back(object(nm, std::move(pos), std::move(scale),
                                          Json::array({box(), renderer("box", "Wall", theme.wall)}), "Mane"));
            a = b;
        };
        // Cell i spans [start + i*cell, start + (i+1)*cell] along the side.
        const double start = alongX ? left : near;
        bool inCatch = false;
        for (k = 0; k < count; ++k) {
            const bool c = caught(k);
            if (c != inCatch) {
                // Cuts are measured from the map border, while `a` begins a ring thickness outside
                // it. If cell 0 is caught, a 0.6 long plain piece therefore still fills the
                // corner.
                emit(start + k * cell, inCatch);
                inCatch = c;
            }
        }
        emit(to, inCatch);
    };
    auto goalRun = [&](int c, int r) { return m.at(c, r) == 'G'; };
    const int W = m.width(), H = m.height();
    // The side the driving line heads for as it enters the goal.
    char ahead = 'f';
    if (const std::vector<glm::vec2> line = drivingLine(m); line.size() >= 2) {
        // Compares the last point with the one three before it, or with the first on a short line,
        // which smooths out a final sideways step. A difference of (1, 6) gives 'f'. Without a
        // line of two points the far side is assumed.
        const glm::vec2 d = line.back() - line[line.size() >= 4 ? line.size() - 4 : 0];
        ahead = std::abs(d.x) > std::abs(d.y) ? (d.x > 0 ? 'r' : 'l') : (d.y > 0 ? 'f' : 'n');
    }
    side("EdgeLeft", false, left - t / 2, near - t, far + t, H, [&](int i) {
        if (ahead != 'l') return false;
        // Ring cells on this side are counted from the near end, but rows from the top, hence the
        // reversal.
        const int r = H - 1 - i;
        // Starts from the side's own border, so the first goal cell found is the outermost one and
        // nothing of the goal lies beyond it.
        for (int c = 0; c < W; ++c)
            if (goalRun(c, r)) return clearTo(c, r, -1, 0);
        return false;
    });
    side("EdgeRight", false, right + t / 2, near - t, far + t, H, [&](int i) {
        if (ahead != 'r') return false;
        const int r = H - 1 - i;
        for (int c = W - 1; c >= 0; --c)
            if (goalRun(c, r)) return clearTo(c, r, 1, 0);
        return false;
    });
    side("EdgeFar", true, far + t / 2, left - t, right + t, W, [&](int c) {
        if (ahead != 'f') return false;
        for (int r = 0; r < H; ++r)
            if (goalRun(c, r)) return clearTo(c, r, 0, -1);
        return false;
    });
    side("EdgeNear", true, near - t / 2, left - t, right + t, W, [&](int c) {
        if (ahead != 'n') return false;
        for (int r = H - 1; r >= 0; --r)
            if (goalRun(c, r)) return clearTo(c, r, 0, 1);
        return false;
    });
    n = 0;
    for (const Rect& r : rectangles(m, [](char c) { return c == '#'; }, true)) {
        const Area a = area(m, r);
        children.push_back(object(fmt::format("Wall{}", n++), vec3(a.x, h / 2, a.z), vec3(a.w, h, a.d),
                                  Json::array({box(), renderer("box", "Wall", theme.wall)}), "Mane"));
    }
    n = 0;
    // Blocks are a little smaller than their cells. The insets of 0.2 and 0.4 correspond to the
    // half sizes 0.9 and 1.8 that drivingLine() uses for a cell.
    for (const Rect& r : rectangles(m, [](char c) { return c == 'B'; }, true)) {
        const Area a = area(m, r);
        children.push_back(object(fmt::format("Block{}", n++), vec3(a.x, 0.6, a.z), vec3(a.w - 0.2, 1.2, a.d - 0.4),
                                  Json::array({box(), renderer("box", "Obstacle", "#E8E8E8")}), "Mane"));
    }
    n = 0;
    int trees = 0, kerbs = 0;
    for (int r = 0; r < m.height(); ++r)
        for (int c = 0; c < m.width(); ++c) {
            const glm::vec2 p = m.centre(c, r);
            if (m.at(c, r) == 'o')
                children.push_back(object(fmt::format("Cone{}", n++), vec3(p.x, 0.5, p.y), vec3(0.8, 1.0, 0.8),
                                          Json::array({box(), renderer("cylinder", "Obstacle", "#F26A1B")}), "Mane"));
            if (m.at(c, r) == '*') {
                children.push_back(object(fmt::format("Trunk{}", trees), vec3(p.x, 1.0, p.y), vec3(0.5, 2.0, 0.5),
                                          Json::array({box(), renderer("cylinder", "Bark", "#6B4A2E")}), "Mane"));
                // The crown has no collider, so just the trunk stops a car. Its number is raised
                // here, after both parts have used it.
                children.push_back(object(fmt::format("Crown{}", trees++), vec3(p.x, 2.6, p.y), vec3(2.0, 2.2, 2.0),
                                          Json::array({renderer("sphere", "Leaves", theme.crown)})));
            }
            if (m.at(c, r) == 'k') {
                // Neighbouring kerbs alternate in colour, since c + r changes by one from cell to
                // cell.
                const bool red = (c + r) % 2 == 0;
                children.push_back(object(fmt::format("Kerb{}", kerbs++), vec3(p.x, 0.075, p.y), vec3(2.0, 0.15, 4.0),
                                          Json::array({box(), renderer("box", "Kerb", red ? "#C8372D" : "#F2F2F2")})));
            }
        }
    n = 0;
    // Not merged in depth: a wedge stretched over two rows would rise to the same height over
    // twice the length.
    for (const Rect& r : rectangles(m, [](char c) { return c == '^' || c == 'v'; }, false)) {
        const Area a = area(m, r);
        Json o = object(fmt::format("Ramp{}", n++), vec3(a.x, kRampHeight / 2, a.z), vec3(a.w, kRampHeight, a.d),
                        Json::array({Json{{"class", "WedgeCollider"}, {"isTrigger", false}},
                                     renderer("wedge", "Ramp", "#8C6A4A")}));
        // The first cell decides for the whole ramp, as a rectangle never mixes '^' and 'v'. A 'v'
        // is the same wedge turned half round.
        if (m.at(r.c0, r.r0) == 'v') o["rotation"] = vec3(0, 180, 0);
        children.push_back(std::move(o));
    }
    n = 0;
    for (const Rect& r : rectangles(m, [](char c) { return c == '='; }, true)) {
        const Area a = area(m, r);
        children.push_back(object(fmt::format("Deck{}", n++), vec3(a.x, kRampHeight / 2, a.z), vec3(a.w, kRampHeight, a.d),
                                  Json::array({box(), renderer("box", "Deck", "#9A7B5A")})));
    }
    // The gate: its bars are the closed object, a raised boom the open one.
    const std::vector<Rect> gates = rectangles(m, [](char c) { return c == 'x'; }, true);
    // Plates exist for the sake of a gate, so on a map without 'x' a 'p' cell is paved like road
    // and gets no trigger.
    if (!gates.empty()) {
        Json closed = Json::array(), open = Json::array();
        n = 0;
        for (const Rect& r : gates) {
            const Area a = area(m, r);
            closed.push_back(object(fmt::format("Bar{}", n), vec3(a.x, 0.6, a.z), vec3(a.w, 1.2, 0.5),
                                    Json::array({box(), renderer("box", "Gate", "#D23C3C")}), "Mane"));
            // The open form has no collider and hangs at 3.4, out of the way. It shares its number
            // with the bar below.
            open.push_back(object(fmt::format("Boom{}", n++), vec3(a.x, 3.4, a.z), vec3(a.w, 0.25, 0.25),
                                  Json::array({renderer("box", "Gate", "#3CC85A")})));
        }
        children.push_back(Json{{"name", "GateClosed"}, {"children", std::move(closed)}});
        // Starts inactive, so the gate begins closed. The plates refer to both objects by these
        // names, so renaming one means changing the paths there too.
        children.push_back(Json{{"name", "GateOpen"}, {"active", false}, {"children", std::move(open)}});
        n = 0;
        for (const Rect& r : rectangles(m, [](char c) { return c == 'p'; }, true)) {
            const Area a = area(m, r);
            children.push_back(object(fmt::format("PlateMark{}", n), vec3(a.x, 0.015, a.z), vec3(a.w - 0.3, 0.01, a.d - 0.3),
                                      Json::array({renderer("box", "Paint", "#F2C230")})));
            // An invisible trigger, 2 high, over the thin painted mark.
            children.push_back(object(fmt::format("Plate{}", n++), vec3(a.x, 1.0, a.z), vec3(a.w, 2.0, a.d),
                                      Json::array({box(true), Json{{"class", "Pushing"}, {"Open", "./GateOpen"},
                                                                   {"Close", "./GateClosed"}}})));
        }
    }
    // The goal zone spans every goal cell; the arch stands at its near edge.
    int g0 = m.width(), g1 = -1, q0 = m.height(), q1 = -1;
    for (int r = 0; r < m.height(); ++r)
        for (int c = 0; c < m.width(); ++c)
            if (m.at(c, r) == 'G') {
                // Grows one box around the goal cells. Goals in columns 2 and 5 give a zone from 2
                // to 5, including whatever lies between.
                g0 = std::min(g0, c), g1 = std::max(g1, c), q0 = std::min(q0, r), q1 = std::max(q1, r);
            }
    // g1 stays -1 when the map has no goal cell, and then zone and arch are left out.
    if (g1 >= 0) {
        const Area a = area(m, {g0, q0, g1, q1});
        children.push_back(object("Goal", vec3(a.x, 1.5, a.z), vec3(a.w, 3.0, a.d),
                                  Json::array({box(true), renderer("box", "Goal", "#40FF6040")}), "Win"));
        // The finish line is 0.8 deep, so shifting its centre by 0.4 makes it begin exactly at the
        // zone's low-z edge.
        const double edge = a.z - a.d / 2 + 0.4;
        children.push_back(object("Finish", vec3(a.x, 0.02, edge), vec3(a.w, 0.01, 0.8),
                                  Json::array({renderer("box", "Paint", "#F4F4F4")})));
        children.push_back(object("ArchL", vec3(a.x - a.w / 2 - 0.3, 2.2, edge), vec3(0.35, 4.4, 0.35),
                                  Json::array({renderer("cylinder", "Arch", "#F4F4F4")})));
        children.push_back(object("ArchR", vec3(a.x + a.w / 2 + 0.3, 2.2, edge), vec3(0.35, 4.4, 0.35),
                                  Json::array({renderer("cylinder", "Arch", "#F4F4F4")})));
        children.push_back(object("ArchTop", vec3(a.x, 4.4, edge), vec3(a.w + 0.8, 0.7, 0.35),
                                  Json::array({renderer("box", "Banner", "#2FB457")})));
    }
    // Trees beyond the ring, out of reach: scenery only.
    n = 0;
    for (double z = near + 4.0; z < far; z += 11.0, ++n) {
        // Uneven spacing computed from the index instead of a random source, so the same map gives
        // the same template: n = 0, 1, 2 yield 0, 1.2 and 2.4. The most it can reach is 3.6.
        const double jitter = double((n * 37) % 7) * 0.6;
        for (int side = 0; side < 2; ++side) {
            const double x = side ? right + 4.0 + jitter : left - 4.0 - jitter;
            // The right row is shifted by 5 so the two rows don't stand in pairs, which can push
            // its last tree past the far end; that one is skipped.
            const double zz = z + (side ? 5.0 : 0.0);
            if (zz >= far) continue;
            const int k = n * 2 + side;
            children.push_back(object(fmt::format("SceneryTrunk{}", k), vec3(x, 0.8, zz), vec3(0.35, 1.6, 0.35),
                                      Json::array({renderer("cylinder", "Bark", "#6B4A2E")})));
            children.push_back(object(fmt::format("SceneryCrown{}", k), vec3(x, 2.5, zz), vec3(2.2, 2.4, 2.2),
                                      Json::array({renderer("sphere", "Leaves", theme.crown)})));
        }
    }
    Json root;
    root["name"] = m.name.empty() ? std::string("Layout") : m.name;
    root["children"] = std::move(children);
    return Json{{"object", std::move(root)}};
}

// Returns points in world x and z from the start to the goal, or nothing if there is no way
// through. On a map with a gate the line first goes to a plate with the gate shut, then on to the
// goal with it open.
std::vector<glm::vec2> drivingLine(const LayoutMap& m)
{
    // Searched on a fine grid against the obstacles' real extents, so the line
    // runs through the middle of a gap rather than through a cell centre.
    constexpr float res = 0.5f, halfCar = 0.86f;
    const float left = m.centre(0, 0).x - LayoutMap::kCellX / 2, right = m.centre(m.width() - 1, 0).x + LayoutMap::kCellX / 2;
    const float far = m.centre(0, 0).y + LayoutMap::kCellZ / 2, near = m.centre(0, m.height() - 1).y - LayoutMap::kCellZ / 2;
    const int W = int((right - left) / res), H = int((far - near) / res);
    auto pos = [&](int i, int j) { return glm::vec2(left + (float(i) + 0.5f) * res, near + (float(j) + 0.5f) * res); };
    // Finds the map cell under a world point. Grid rows count from the near side and map rows from
    // the top, so the row is reversed; clamping keeps points on the border inside the map.
    auto cellOf = [&](glm::vec2 p, int& c, int& r) {
        c = std::clamp(int((p.x - left) / LayoutMap::kCellX), 0, m.width() - 1);
        r = std::clamp(m.height() - 1 - int((p.y - near) / LayoutMap::kCellZ), 0, m.height() - 1);
    };
    struct Box {
        glm::vec2 c, h;
    };
    // For each grid point, the distance to the nearest obstacle or map border, and 0 inside an
    // obstacle. It depends on the gate, so each leg computes its own.
    auto clearances = [&](bool gateOpen) {
        std::vector<Box> boxes;
        for (int r = 0; r < m.height(); ++r)
            for (int c = 0; c < m.width(); ++c) {
                const char ch = m.at(c, r);
                const glm::vec2 p = m.centre(c, r);
                // Half sizes of what compile() places for the cell; a tree counts with its trunk,
                // not its crown.
                if (ch == '#') boxes.push_back({p, {1.0f, 2.0f}});
                else if (ch == 'B') boxes.push_back({p, {0.9f, 1.8f}});
                else if (ch == 'o') boxes.push_back({p, {0.4f, 0.4f}});
                else if (ch == '*') boxes.push_back({p, {0.25f, 0.25f}});
                else if (ch == 'x' && !gateOpen) boxes.push_back({p, {1.0f, 0.25f}});
            }
        std::vector<float> clear(size_t(W * H));
        for (int j = 0; j < H; ++j)
            for (int i = 0; i < W; ++i) {
                const glm::vec2 p = pos(i, j);
                float best = std::min({p.x - left, right - p.x, far - p.y, p.y - near});
                for (const Box& b : boxes) {
                    // Distance to a box along each axis, zero while within its extent. A point 1.4
                    // aside and 0.7 ahead of a cone has dx = 1.0 and dz = 0.3, so about 1.04.
                    const float dx = std::max(0.0f, std::abs(p.x - b.c.x) - b.h.x);
                    const float dz = std::max(0.0f, std::abs(p.y - b.c.y) - b.h.y);
                    best = std::min(best, std::sqrt(dx * dx + dz * dz));
                }
                clear[size_t(j * W + i)] = best;
            }
        return clear;
    };
    auto route = [&](glm::vec2 from, char target, bool gateOpen, glm::vec2& end) -> std::vector<glm::vec2> {
        const std::vector<float> clear = clearances(gateOpen);
        // The line is that of the car's centre, so it needs more than half a car plus 0.15, that
        // is 1.01, to each obstacle. The start point is not tested, just the points stepped to.
        auto ok = [&](int i, int j) { return i >= 0 && j >= 0 && i < W && j < H && clear[size_t(j * W + i)] > halfCar + 0.15f; };
        std::vector<double> dist(size_t(W * H), std::numeric_limits<double>::infinity());
        std::vector<int> prev(size_t(W * H), -1);
        using Item = std::pair<double, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        const int s = std::clamp(int((from.y - near) / res), 0, H - 1) * W + std::clamp(int((from.x - left) / res), 0, W - 1);
        dist[size_t(s)] = 0;
        open.push({0, s});
        int found = -1;
        while (!open.empty()) {
            const auto [dd, k] = open.top();
            open.pop();
            // A point is pushed again whenever a cheaper way to it turns up; the older, dearer
            // entry is skipped here.
            if (dd > dist[size_t(k)]) continue;
            const int i = k % W, j = k / W;
            int c, r;
            cellOf(pos(i, j), c, r);
            // Points leave the queue in order of cost, so the first one that fits is the cheapest.
            // Asking for 1.5 of clearance keeps the end of a leg from squeezing against an
            // obstacle.
            if (m.at(c, r) == target && clear[size_t(k)] > 1.5f) {
                found = k;
                break;
            }
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) {
                    if ((!di && !dj) || !ok(i + di, j + dj)) continue;
                    const int n = (j + dj) * W + i + di;
                    // Steps near obstacles cost more, which draws the line to the middle of a gap.
                    // At a clearance of 3.5 or more nothing is added; at 2.5 the penalty is 2 and
                    // a step costs three times its length, at 1.5 nine times.
                    const double penalty = std::pow(std::max(0.0f, 3.5f - clear[size_t(n)]), 2.0f) * 2.0;
                    const double nd = dd + std::sqrt(double(di * di + dj * dj)) * res * (1.0 + penalty);
                    if (nd < dist[size_t(n)]) {
                        dist[size_t(n)] = nd;
                        prev[size_t(n)] = k;
                        open.push({nd, n});
                    }
                }
        }
        std::vector<glm::vec2> line;
        if (found < 0) return line;
        end = pos(found % W, found / W);
        // Follows the predecessors back to the start, whose entry is still -1, so the points come
        // out in reverse.
        for (int k = found; k >= 0; k = prev[size_t(k)]) line.push_back(pos(k % W, k / W));
        std::reverse(line.begin(), line.end());
        return line;
    };
    bool gate = false;
    for (const auto& row : m.rows) gate = gate || row.find('x') != std::string::npos;
    glm::vec2 at(0.0f);
    std::vector<glm::vec2> line;
    if (gate) {
        // `at` is both start and end of the leg. The start is passed by value, so overwriting `at`
        // with the plate's point is harmless, and the second leg continues from there.
        line = route(at, 'p', false, at);
        if (line.empty()) return line;
    }
    std::vector<glm::vec2> rest = route(at, 'G', true, at);
    if (rest.empty()) return {};
    // The second leg repeats the point where the first one ended; the thinning below drops the
    // duplicate, being at distance 0.
    line.insert(line.end(), rest.begin(), rest.end());
    // Every 2 m is enough for steering.
    std::vector<glm::vec2> sparse{line.front()};
    for (const glm::vec2& p : line)
        if (glm::distance(p, sparse.back()) >= 2.0f) sparse.push_back(p);
    // The end point is kept even when closer than 2 m to the one before, so that the line really
    // finishes in the goal.
    if (sparse.back() != line.back()) sparse.push_back(line.back());
    return sparse;
}

} // namespace layouts
