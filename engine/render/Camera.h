#pragma once
// A view into the scene. Cameras draw in ascending depth; a camera that
// clears the whole window (sky or colour) hides every camera drawn before it,
// so a higher-depth camera that is active is the view.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>

#include <optional>

namespace eng {

class Camera : public Behaviour {
public:
    enum class Clear { Sky, Color, DepthOnly, Nothing };

    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClip = 0.3f;       // scene units
    float farClip = 1000.0f;
    float depth = 0.0f;          // drawing order, lower first
    Clear clear = Clear::Sky;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // Clear::Color
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};            // x, y, w, h as window fractions

    Camera() = default;
    Camera(const Camera& other);
    ~Camera() override;

    // The enabled camera tagged "MainCamera" (lowest depth first), else the
    // enabled camera of lowest depth; nullptr when none is enabled.
    static Camera* main();

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(glm::vec2 screenSize) const;
    // Screen pixels (y up) and distance along the view of a world point;
    // nullopt behind the camera.
    std::optional<glm::vec3> worldToScreenPoint(glm::vec3 world) const;
    bool coversWindow() const;

protected:
    void onEnable() override;
    void onDisable() override;
};

template <>
struct FieldCodec<Camera::Clear> {
    static bool read(const nlohmann::json& j, Camera::Clear& out, LoadContext&, std::string& err)
    {
        const std::string s = j.is_string() ? j.get<std::string>() : "";
        if (s == "sky") out = Camera::Clear::Sky;
        else if (s == "color") out = Camera::Clear::Color;
        else if (s == "depth") out = Camera::Clear::DepthOnly;
        else if (s == "nothing") out = Camera::Clear::Nothing;
        else return err = "expected \"sky\", \"color\", \"depth\" or \"nothing\"", false;
        return true;
    }
    static nlohmann::json write(Camera::Clear c)
    {
        switch (c) {
        case Camera::Clear::Color: return "color";
        case Camera::Clear::DepthOnly: return "depth";
        case Camera::Clear::Nothing: return "nothing";
        default: return "sky";
        }
    }
};

} // namespace eng
