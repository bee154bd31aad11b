#pragma once
// Where the orbit rig puts its camera. Three orbits (bottom, middle, top)
// ring the follow target at a height above it and a radius around it; the
// vertical value picks a point between them (0 bottom, 0.5 middle, 1 top,
// linear in between) and the heading picks the point on that ring.
// Heading 0 puts the camera on the target's -z side looking toward +z; a
// positive heading turns the view from +z toward +x (world headings, degrees).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class OrbitPose {
public:
    struct Orbit {
        float height = 2.0f;   // scene units above the follow target
        float radius = 6.0f;   // scene units from the target's vertical axis
    };
    struct Input {
        glm::vec3 follow{0.0f};
        glm::vec3 lookAt{0.0f};
        Orbit bottom{0.4f, 4.0f};
        Orbit middle{2.0f, 6.5f};
        Orbit top{5.5f, 4.0f};
        float headingDeg = 0.0f;  // horizontal axis value + heading bias
        float vertical = 0.5f;    // clamped to [0, 1]
    };
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    static Orbit blend(const Input& in);
    static Pose compute(const Input& in);
};

} // namespace eng
