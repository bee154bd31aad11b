#pragma once
// Everything the backend needs to draw one frame of the 3D scene, gathered
// headless by the render module from cameras, renderers and lights. World
// space is left-handed: x right, y up, z forward.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace eng {

struct RenderFrame {
    // Scene-wide look: sky gradient, hemisphere ambient, fog. Colours are
    // display (sRGB) values in [0, 1]; the backend lights in linear space.
    struct Environment {
        glm::vec3 skyZenith{0.30f, 0.52f, 0.85f};
        glm::vec3 skyHorizon{0.78f, 0.86f, 0.95f};
        glm::vec3 groundColor{0.42f, 0.40f, 0.38f};  // below the horizon, and ambient from below
        float ambientIntensity = 0.55f;               // hemisphere ambient scale
        glm::vec3 fogColor{0.78f, 0.86f, 0.95f};
        float fogStart = 40.0f;                       // scene units from the camera
        float fogDensity = 0.012f;                    // per unit beyond fogStart (exp2); 0 = none
        float exposure = 1.0f;
        float shadowDistance = 60.0f;                 // scene units covered by the sun's shadow map
    };

    struct View {
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        glm::vec3 position{0.0f};
        float nearPlane = 0.3f;
        float farPlane = 1000.0f;
        float fovYDeg = 60.0f;
        glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, w, h as fractions of the window
        enum class Clear { Sky, Color, DepthOnly, Nothing };
        Clear clear = Clear::Sky;
        glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    };

    struct Light {
        enum class Type { Directional, Point, Spot };
        Type type = Type::Point;
        glm::vec3 position{0.0f};
        glm::vec3 direction{0.0f, 0.0f, 1.0f};  // where the light shines (directional, spot)
        glm::vec3 color{1.0f};                   // display colour
        float intensity = 1.0f;
        float range = 10.0f;                     // scene units, point and spot
        float spotAngleDeg = 30.0f;              // full cone angle
        bool shadows = false;                    // directional only: the sun with the shadow map
        bool glow = true;                        // draw a soft halo at the light (point and spot)
    };

    struct Draw {
        std::uint32_t mesh = 0;                  // MeshLibrary id
        glm::mat4 model{1.0f};
        glm::vec4 color{1.0f};                   // display colour, alpha < 1 blends
        glm::vec3 emission{0.0f};                // added unlit, display colour
        bool castShadows = true;
    };

    // Development lines (DebugDraw), drawn unlit over the scene's depth.
    struct Line {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        glm::vec4 color{1.0f};
    };

    Environment environment;
    std::vector<View> views;       // in drawing order (camera depth ascending)
    std::vector<Light> lights;
    std::vector<Draw> draws;
    std::vector<Line> lines;

    void clear()
    {
        views.clear();
        lights.clear();
        draws.clear();
        lines.clear();
    }
};

} // namespace eng
