#include "engine/input/AxisSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace eng {

std::vector<AxisSettings> AxisSettings::defaults()
{
    AxisSettings v;
    v.name = "Vertical";
    v.positive = {Key::W, Key::Up};
    v.negative = {Key::S, Key::Down};
    AxisSettings h;
    h.name = "Horizontal";
    h.positive = {Key::D, Key::Right};
    h.negative = {Key::A, Key::Left};
    return {v, h};
}

namespace {

bool readKeys(const nlohmann::json& axis, const char* field, std::vector<Key>& out, const std::string& where,
              std::string& error)
{
    if (!axis.contains(field)) return true;
    const auto& list = axis[field];
    if (!list.is_array()) {
        error = fmt::format("{} \"{}\": expected a list of key names such as [\"W\", \"Up\"]", where, field);
        return false;
    }
    for (const auto& item : list) {
        if (!item.is_string()) {
            error = fmt::format("{} \"{}\": expected key names as text, got {}", where, field, item.dump());
            return false;
        }
        const auto key = keyFromName(item.get<std::string>());
        if (!key) {
            error = fmt::format("{} \"{}\": unknown key \"{}\"; use a name such as A, 0, Up, Space or LeftControl",
                                where, field, item.get<std::string>());
            return false;
        }
        out.push_back(*key);
    }
    return true;
}

bool readRate(const nlohmann::json& axis, const char* field, float& out, const std::string& where,
              std::string& error)
{
    if (!axis.contains(field)) return true;
    const auto& v = axis[field];
    if (!v.is_number() || v.get<double>() < 0.0) {
        error = fmt::format("{} \"{}\": expected a number of units per second, 0 or more, got {}", where, field,
                            v.dump());
        return false;
    }
    out = v.get<float>();
    return true;
}

} // namespace

std::optional<std::vector<AxisSettings>> AxisSettings::parse(const nlohmann::json& doc, const std::string& source,
                                                             std::string& error)
{
    if (!doc.is_object() || !doc.contains("axes") || !doc["axes"].is_array()) {
        error = fmt::format("{}: expected an object with a list \"axes\": [{{\"name\": \"Vertical\", ...}}]", source);
        return std::nullopt;
    }
    std::vector<AxisSettings> axes;
    size_t index = 0;
    for (const auto& a : doc["axes"]) {
        std::string where = fmt::format("{}: axes[{}]", source, index++);
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || a["name"].get<std::string>().empty()) {
            error = where + ": each axis needs a non-empty \"name\"";
            return std::nullopt;
        }
        AxisSettings s;
        s.name = a["name"].get<std::string>();
        where += " (" + s.name + ")";
        for (const auto& other : axes)
            if (other.name == s.name) {
                error = where + ": the name is used twice; give each axis its own name";
                return std::nullopt;
            }
        if (!readKeys(a, "positive", s.positive, where, error) || !readKeys(a, "negative", s.negative, where, error) ||
            !readRate(a, "rise", s.rise, where, error) || !readRate(a, "fall", s.fall, where, error))
            return std::nullopt;
        if (a.contains("snap")) {
            if (!a["snap"].is_boolean()) {
                error = where + " \"snap\": expected true or false, got " + a["snap"].dump();
                return std::nullopt;
            }
            s.snap = a["snap"].get<bool>();
        }
        for (const auto& [k, v] : a.items()) {
            (void)v;
            if (k != "name" && k != "positive" && k != "negative" && k != "rise" && k != "fall" && k != "snap") {
                error = fmt::format("{}: unknown field \"{}\"; known fields are name, positive, negative, rise, fall, "
                                    "snap",
                                    where, k);
                return std::nullopt;
            }
        }
        axes.push_back(std::move(s));
    }
    return axes;
}

} // namespace eng
