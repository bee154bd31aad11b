#pragma once
// Development lines: collected during a frame, drawn by the renderer when the
// switch is on, and free (nothing stored) when it is off.
#include "engine/core/Module.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {

class DebugDraw : public Module {
public:
    struct Line {
        glm::vec3 from, to;
        glm::vec4 color;
    };

    static void line(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);
    static void ray(const glm::vec3& from, const glm::vec3& dir, const glm::vec4& color)
    {
        line(from, from + dir, color);
    }
    static void setEnabled(bool on);
    static bool enabled();

    const std::vector<Line>& lines() const { return lines_; }
    int order() const override { return 1000; }
    void endFrame() override { lines_.clear(); }

private:
    bool enabled_ = false;
    std::vector<Line> lines_;
};

} // namespace eng
