#include "tools/levelmenu/LevelButtons.h"

namespace tools {

namespace {

constexpr int kPerPage = 20;
constexpr int kColumns = 5;
constexpr float kColumnStep = 150.0f;
constexpr float kRowStep = 125.0f;
constexpr float kTopRow = 170.0f;  // centre of the first row above the screen's centre
constexpr float kSize = 112.0f;

std::optional<size_t> findMarahel(const nlohmann::json& o)
{
    if (!o.is_object()) return std::nullopt;
    if (o.contains("components") && o["components"].is_array())
        for (const auto& c : o["components"])
            if (c.is_object() && c.value("class", "") == "LevelManager" && c.contains("Marahel") &&
                c["Marahel"].is_array())
                return c["Marahel"].size();
    if (o.contains("children") && o["children"].is_array())
        for (const auto& ch : o["children"])
            if (auto n = findMarahel(ch)) return n;
    return std::nullopt;
}

} // namespace

std::optional<size_t> LevelButtons::layoutCount(const nlohmann::json& t)
{
    if (!t.is_object()) return std::nullopt;
    if (t.contains("object")) return findMarahel(t["object"]);
    if (t.contains("objects") && t["objects"].is_array())
        for (const auto& o : t["objects"])
            if (auto n = findMarahel(o)) return n;
    return std::nullopt;
}

nlohmann::ordered_json LevelButtons::container(size_t count)
{
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    for (size_t i = 0; i < count; ++i) {
        const int slot = int(i % kPerPage);
        const float x = float(slot % kColumns - kColumns / 2) * kColumnStep;
        const float y = kTopRow - float(slot / kColumns) * kRowStep;
        const std::string number = std::to_string(i + 1);
        buttons.push_back(nlohmann::ordered_json{
            {"name", "Level " + number},
            {"prefab", "levels/level_button.json"},
            {"rect", {{"sizeDelta", {kSize, kSize}}, {"anchoredPosition", {x, y}}}},
            {"children", {{{"name", "Number"}, {"components", {{{"class", "Text"}, {"text", number}}}}}}},
        });
    }
    nlohmann::ordered_json root = {{"name", "Buttons"},
                                   {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                                   {"children", buttons}};
    return {{"object", root}};
}

std::string LevelButtons::text(const nlohmann::ordered_json& c)
{
    const nlohmann::ordered_json& o = c["object"];
    std::string out = "{\"object\": {\"name\": " + o["name"].dump() + ", \"rect\": " + o["rect"].dump() +
                      ",\n \"//\": \"Made by tools/levelmenu (the level_buttons target) from run/level_manager.json; "
                      "do not edit by hand.\",\n \"children\": [\n";
    const auto& children = o["children"];
    for (size_t i = 0; i < children.size(); ++i)
        out += "  " + children[i].dump() + (i + 1 < children.size() ? ",\n" : "\n");
    out += " ]}}\n";
    return out;
}

} // namespace tools
