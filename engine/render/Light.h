#pragma once
// A light source. Directional lights shine along their object's forward
// (+z) and the brightest one is the sun with the shadow map; point lights
// shine all round within `range`; spot lights in a cone of `spotAngle`
// around their forward. Lit point and spot lights also show a soft halo.
#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>

namespace eng {

class Light : public Behaviour {
public:
    enum class Type { Directional, Point, Spot };

    Type type = Type::Point;
    glm::vec4 color{1.0f};      // display RGBA; alpha unused
    float intensity = 1.0f;     // 0 is off
    float range = 10.0f;        // scene units, point and spot
    float spotAngle = 30.0f;    // full cone, degrees
    bool shadows = true;        // directional only
    bool halo = true;           // point and spot only

    Light() = default;
    Light(const Light& other);
    ~Light() override;

protected:
    void onEnable() override;
    void onDisable() override;
};

template <>
struct FieldCodec<Light::Type> {
    static bool read(const nlohmann::json& j, Light::Type& out, LoadContext&, std::string& err)
    {
        const std::string s = j.is_string() ? j.get<std::string>() : "";
        if (s == "directional") out = Light::Type::Directional;
        else if (s == "point") out = Light::Type::Point;
        else if (s == "spot") out = Light::Type::Spot;
        else return err = "expected \"directional\", \"point\" or \"spot\"", false;
        return true;
    }
    static nlohmann::json write(Light::Type t)
    {
        return t == Light::Type::Directional ? "directional" : t == Light::Type::Spot ? "spot" : "point";
    }
};

} // namespace eng
