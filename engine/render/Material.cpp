/*
 * Keeps colours in a flat list searched by exact name; writing an existing name overwrites its
 * entry, so names stay unique.
 */
#include "engine/render/Material.h"

namespace eng {

void Material::setColor(std::string_view property, glm::vec4 color)
{
    // Counts every call, even one that stores the same value.
    ++revision_;
    for (auto& [name, value] : colors_) {
        if (name == property) {
            value = color;
            return;
        }
    }
    colors_.emplace_back(std::string(property), color);
}

std::optional<glm::vec4> Material::color(std::string_view property) const
{
    for (const auto& [name, value] : colors_)
        if (name == property) return value;
    return std::nullopt;
}

glm::vec4 Material::color(std::string_view property, glm::vec4 fallback) const
{
    return color(property).value_or(fallback);
}

} // namespace eng
