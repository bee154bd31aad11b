// Drives each layout along its driving line with the keyboard bindings of the
// driving controls (Up pedal, Down brake, Left/Right steering buttons) and
// writes what it pressed as an input script, then replays the script to make
// sure it wins.
//   clearance_autopilot DATA_DIR MAPS_DIR OUT_DIR [levelNN ...]
#include "tools/layouts/LayoutMap.h"
#include "tools/layouts/TestDrive.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using layouts::TestDrive;

namespace {

constexpr int kStartFrame = 30;     // the car settles on its wheels first
constexpr int kMaxFrames = 60 * 90;

struct Keys {
    bool up = false, down = false, left = false, right = false;
};

struct Pilot {
    std::vector<glm::vec2> line;
    std::vector<float> along;  // distance from the start at each point
    size_t seg = 0;
    float topSpeed = 14.0f;

    explicit Pilot(std::vector<glm::vec2> l) : line(std::move(l))
    {
        along.push_back(0.0f);
        for (size_t i = 1; i < line.size(); ++i) along.push_back(along.back() + glm::distance(line[i - 1], line[i]));
    }
    glm::vec2 at(float s) const
    {
        if (s <= 0.0f) return line.front();
        for (size_t i = 1; i < line.size(); ++i)
            if (along[i] >= s) {
                const float t = (s - along[i - 1]) / std::max(1e-4f, along[i] - along[i - 1]);
                return glm::mix(line[i - 1], line[i], t);
            }
        const glm::vec2 d = glm::normalize(line.back() - line[line.size() - 2]);
        return line.back() + d * (s - along.back());
    }
    float progress(glm::vec2 p)
    {
        float best = 1e9f, bestS = along[seg];
        for (size_t i = seg; i + 1 < line.size() && i < seg + 8; ++i) {
            const glm::vec2 a = line[i], b = line[i + 1];
            const float len = std::max(1e-4f, glm::distance(a, b));
            const float t = std::clamp(glm::dot(p - a, b - a) / (len * len), 0.0f, 1.0f);
            const float d = glm::distance(p, a + (b - a) * t);
            if (d < best) {
                best = d;
                bestS = along[i] + t * len;
                if (i > seg && t > 0.0f) seg = i;
            }
        }
        return bestS;
    }
    // Largest heading change of the line within `span` metres ahead, degrees.
    float bend(float s, float span) const
    {
        const glm::vec2 d0 = glm::normalize(at(s + 1.5f) - at(s));
        float worst = 0.0f;
        for (float k = 2.0f; k <= span; k += 2.0f) {
            const glm::vec2 d = glm::normalize(at(s + k + 1.5f) - at(s + k));
            worst = std::max(worst, std::acos(std::clamp(glm::dot(d0, d), -1.0f, 1.0f)) * 57.2958f);
        }
        return worst;
    }

    Keys decide(glm::vec3 pos, glm::vec3 fwd, glm::vec3 vel, const Keys& held)
    {
        const glm::vec2 p(pos.x, pos.z);
        const float v = glm::length(glm::vec2(vel.x, vel.z));
        const float s = progress(p);
        const float look = std::clamp(2.5f + 0.3f * v, 3.5f, 7.0f);
        const glm::vec2 target = at(s + look);
        const glm::vec2 f = glm::normalize(glm::vec2(fwd.x, fwd.z));
        const glm::vec2 d = glm::normalize(target - p);
        const float err = std::atan2(f.y * d.x - f.x * d.y, glm::dot(f, d)) * 57.2958f;  // + is to the right
        Keys k;
        const float on = 2.5f, off = 0.8f;
        k.right = err > on || (held.right && err > off);
        k.left = err < -on || (held.left && err < -off);
        const float turn = bend(s, 10.0f + v * 0.8f);
        const float want = std::clamp(topSpeed - 0.11f * turn - 0.05f * std::abs(err), 4.0f, topSpeed);
        k.up = v < want - 0.3f || (held.up && v < want + 0.3f);
        k.down = v > want + 2.0f;
        return k;
    }
};

void change(std::ostringstream& out, int frame, bool was, bool now, const char* key)
{
    if (was == now) return;
    out << frame << " key " << (now ? "down " : "up ") << key << "\n";
    const auto k = eng::keyFromName(key);
    eng::Input::injectKey(*k, now);
}

const char* name(TestDrive::Outcome o)
{
    return o == TestDrive::Outcome::Victory ? "victory" : o == TestDrive::Outcome::Defeat ? "defeat" : "no result";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: clearance_autopilot DATA_DIR MAPS_DIR OUT_DIR [levelNN ...]\n");
        return 2;
    }
    eng::Log::setStdout(false);
    const std::string data = argv[1];
    const fs::path maps = argv[2], out = argv[3];
    std::vector<std::string> levels;
    for (int i = 4; i < argc; ++i) levels.push_back(argv[i]);
    if (levels.empty())
        for (const auto& e : fs::directory_iterator(maps))
            if (e.path().extension() == ".txt") levels.push_back(e.path().stem().string());
    std::sort(levels.begin(), levels.end());
    int failed = 0;
    for (const std::string& level : levels) {
        std::ifstream in(maps / (level + ".txt"));
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> errors;
        const layouts::LayoutMap map = layouts::LayoutMap::parse(text.str(), level, errors);
        Pilot pilot(layouts::drivingLine(map));
        if (!errors.empty() || pilot.line.size() < 2) {
            std::printf("%s: no driving line\n", level.c_str());
            ++failed;
            continue;
        }
        TestDrive drive(data, "layouts/" + level + ".json");
        if (!drive.ready()) {
            std::printf("%s: %s\n", level.c_str(), drive.error().c_str());
            ++failed;
            continue;
        }
        std::ostringstream script;
        script << "# " << level << " (" << map.name << "): a win, written by clearance_autopilot\n";
        Keys held;
        TestDrive::Outcome o = TestDrive::Outcome::Driving;
        int frame = 0;
        for (; frame < kMaxFrames && o == TestDrive::Outcome::Driving; ++frame) {
            if (frame >= kStartFrame) {
                const Keys k = pilot.decide(drive.carPosition(), drive.carForward(), drive.carVelocity(), held);
                change(script, frame, held.up, k.up, "Up");
                change(script, frame, held.down, k.down, "Down");
                change(script, frame, held.left, k.left, "Left");
                change(script, frame, held.right, k.right, "Right");
                held = k;
            }
            o = drive.step(frame);
        }
        const glm::vec3 p = drive.carPosition();
        if (o != TestDrive::Outcome::Victory) {
            std::printf("%s: %s at frame %d, car at (%.1f, %.1f, %.1f)\n", level.c_str(), name(o), frame, p.x, p.y, p.z);
            ++failed;
            continue;
        }
        script << frame + 60 << " quit\n";
        int replayFrames = 0;
        TestDrive replay(data, "layouts/" + level + ".json", eng::InputScript::parse(script.str(), level));
        const TestDrive::Outcome r = replay.run(kMaxFrames, &replayFrames);
        if (r != TestDrive::Outcome::Victory || replayFrames != frame) {
            std::printf("%s: the written script gives %s at frame %d, the drive won at %d\n", level.c_str(), name(r),
                        replayFrames, frame);
            ++failed;
            continue;
        }
        std::ofstream(out / (level + ".txt"), std::ios::binary) << script.str();
        std::printf("%s: victory at frame %d (%.1f s)\n", level.c_str(), frame, frame / 60.0);
    }
    return failed ? 1 : 0;
}
