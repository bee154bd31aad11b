#pragma once
// A surface look: named colour properties. "_BaseColor" is the lit surface
// colour (white when absent); "_EmissionColor" is added unlit (black when
// absent). Colours are display RGBA in [0, 1]; alpha below 1 blends.
// Renderers share a material until one of them asks for its own instance
// (Renderer::material()), after which writes reach that renderer only.
#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Material {
public:
    static constexpr const char* kBaseColor = "_BaseColor";
    static constexpr const char* kEmissionColor = "_EmissionColor";

    explicit Material(std::string name = "Default") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    void setColor(std::string_view property, glm::vec4 color);
    std::optional<glm::vec4> color(std::string_view property) const;
    glm::vec4 color(std::string_view property, glm::vec4 fallback) const;
    bool hasColor(std::string_view property) const { return color(property).has_value(); }
    const std::vector<std::pair<std::string, glm::vec4>>& colors() const { return colors_; }

    glm::vec4 baseColor() const { return color(kBaseColor, glm::vec4(1.0f)); }
    glm::vec3 emission() const { return glm::vec3(color(kEmissionColor, glm::vec4(0.0f))); }

    // Bumped on every write, so caches can tell a changed material.
    unsigned revision() const { return revision_; }

private:
    std::string name_;
    std::vector<std::pair<std::string, glm::vec4>> colors_;  // few entries: a flat list is fastest
    unsigned revision_ = 0;
};

} // namespace eng
