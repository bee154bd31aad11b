// Drives each layout along its driving line with the keyboard bindings of the
// driving controls (Up pedal, Down brake, Left/Right steering buttons) and
// writes what it pressed as an input script, then replays the script to make
// sure it wins.
//   clearance_autopilot [--car ID] DATA_DIR MAPS_DIR OUT_DIR [levelNN ...]
// (--car drives another car of the garage: a check that every car can win.)
#include "tools/layouts/LayoutMap.h"
#include "tools/layouts/TestDrive.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/vehicle/Movement.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;
using layouts::TestDrive;

namespace {

constexpr int kStartFrame = 30;     // the car settles on its wheels first
constexpr int kMaxFrames = 60 * 90;

struct Keys {
    bool up = false, down = false, left = false, right = false;
};

// Follows one driving line. The position along it is kept between calls, so decide() has to be
// called frame by frame in driving order, and seg set back to 0 before the line is driven again.
struct Pilot {
    std::vector<glm::vec2> line;
    std::vector<float> along;  // distance from the start at each point
    size_t seg = 0;
    float topSpeed = 14.0f;
    float caution = 1.0f;  // below 1: slower in bends, shorter look ahead

    explicit Pilot(std::vector<glm::vec2> l) : line(std::move(l))
    {
        along.push_back(0.0f);
        for (size_t i = 1; i < line.size(); ++i) along.push_back(along.back() + glm::distance(line[i - 1], line[i]));
    }
    // The point s metres along the line. With points at 0, 4 and 8 m, s = 5 falls in the second
    // segment at t = 0.25. Past the end the last segment is extended straight on, so the
    // look-ahead near the goal still has a target and bend() sees no turn there. This needs at
    // least two points.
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
    // Projects p onto the segments from seg onward and returns the distance along the line of the
    // nearest projection. The search never goes back before seg and reaches only a few segments
    // ahead, so where the line passes close to itself the car is not placed on a far later
    // stretch.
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
        for (float k = 1.0f; k <= span; k += 1.0f) {
            const glm::vec2 d = glm::normalize(at(s + k + 1.5f) - at(s + k));
            // Rounding can push the dot product of two unit vectors just past 1, where acos gives
            // NaN, hence the clamp.
            worst = std::max(worst, std::acos(std::clamp(glm::dot(d0, d), -1.0f, 1.0f)) * 57.2958f);
        }
        return worst;
    }

    // `steer`: the controller's button angle, positive to the left.
    Keys decide(glm::vec3 pos, glm::vec3 fwd, glm::vec3 vel, float steer, const Keys& held)
    {
        constexpr float wheelBase = 2.56f, grip = 7.0f, cornerGrip = 4.0f, decel = 5.0f, deg = 57.2958f;
        // The line is flat: the y of its points is the world's z.
        const glm::vec2 p(pos.x, pos.z);
        const float v = glm::length(glm::vec2(vel.x, vel.z));
        const float s = progress(p);
        // The look-ahead grows with speed: 6.5 m at 10 m/s with full caution value 1, and 4.9 m
        // when caution is 0.5. A shorter one cuts corners less.
        const float look = std::clamp(2.5f + 0.4f * v, 4.0f, 9.0f) * (0.5f + 0.5f * caution);
        const glm::vec2 target = at(s + look);
        const glm::vec2 f = glm::normalize(glm::vec2(fwd.x, fwd.z));
        const glm::vec2 d = glm::normalize(target - p);
        // Facing (0, 1) with the target at (1, 0), the first argument is 1 and the second 0, so
        // the angle is +90 degrees, to the right.
        const float err = std::atan2(f.y * d.x - f.x * d.y, glm::dot(f, d));  // + is to the right
        // Pure pursuit, capped where the tyres would let go.
        float want = std::atan(2.0f * wheelBase * std::sin(err) / look) * deg;
        // At 10 m/s the cap is atan(7 * 2.56 / 100), about 10 degrees, or 15 when the target is
        // more than 0.5 rad off the heading. At walking pace the fixed 40 degrees applies.
        const float cap = std::min(40.0f, std::atan(grip * wheelBase / std::max(1.0f, v * v)) * deg * (std::abs(err) > 0.5f ? 1.5f : 1.0f));
        want = std::clamp(want, -cap, cap);
        const float now = -steer;  // + is to the right
        if (std::getenv("AUTOPILOT_TRACE"))
            std::printf("  s=%.1f p=(%.1f,%.1f) v=%.1f err=%.1f want=%.1f now=%.1f\n", s, p.x, p.y, v, err * deg, want, now);
        Keys k;
        // The keys are on or off, so a button is held until the wheel angle reaches the wanted one
        // and then released. Below 0.7 degrees neither is pressed, which avoids constant tapping
        // on straights.
        k.right = want > 0.7f && now < want;
        k.left = want < -0.7f && now > want;
        // Slow enough for every bend within braking distance.
        float speed = topSpeed;
        for (float x = 0.0f; x < 40.0f; x += 1.0f) {
            // Curvature is the heading change in radians over the 6 m it was measured on. A 90
            // degree bend gives 0.26, so at caution 1 about 3.9 m/s is allowed in it, and about
            // 10.7 m/s at 10 m before it. The floor of 0.001 avoids dividing by zero on a
            // straight.
            const float kappa = std::max(1e-3f, bend(s + x, 6.0f) / deg / 6.0f);
            const float allowed = std::sqrt(cornerGrip * caution / kappa);
            speed = std::min(speed, std::sqrt(allowed * allowed + 2.0f * decel * x));
        }
        // The lower bound keeps the car moving through the tightest bends. std::clamp needs
        // topSpeed * caution to be no less than 3.5, so at caution 0.5 topSpeed has to be at least
        // 7.
        speed = std::clamp(speed, 3.5f, topSpeed * caution);
        // The pedal has a dead band: for a wanted 10 m/s it goes down below 9.7 and comes up at
        // 10.3. The brake waits for more than 11.5, so the two are never pressed together.
        k.up = v < speed - 0.3f || (held.up && v < speed + 0.3f);
        k.down = v > speed + 1.5f;
        return k;
    }
};

// Records a key only when its state changes, and injects the same change into the running game.
// The live drive has an empty script, so the injection is what steers it. The key has to be a name
// keyFromName knows, since the result is used unchecked.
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
    int car = 1;
    if (argc > 2 && std::string(argv[1]) == "--car") {
        car = std::atoi(argv[2]);
        // Moves the arguments along so that argv[1] is DATA_DIR with or without the option.
        argv += 2;
        argc -= 2;
    }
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
        // The pilot's look-ahead reads the last two points, so a shorter line has to be turned
        // away before any driving.
        if (!errors.empty() || pilot.line.size() < 2) {
            std::printf("%s: no driving line\n", level.c_str());
            ++failed;
            continue;
        }
        std::ostringstream script;
        int frame = 0;
        TestDrive::Outcome o = TestDrive::Outcome::Driving;
        std::string why;
        // Each retry starts afresh with a more careful pilot, and the first win ends the search.
        for (float caution : {1.0f, 0.8f, 0.65f, 0.5f}) {
            pilot.caution = caution;
            pilot.seg = 0;
            script.str("");
            script << "# " << level << " (" << map.name << "): a win, written by clearance_autopilot\n";
            TestDrive drive(data, "layouts/" + level + ".json", {}, car);
            if (!drive.ready()) {
                why = drive.error();
                // A scene or layout that does not load fails the same way at any caution, so no
                // retry follows.
                break;
            }
            Keys held;
            o = TestDrive::Outcome::Driving;
            for (frame = 0; frame < kMaxFrames && o == TestDrive::Outcome::Driving; ++frame) {
                // Read only now because the car is not selected until the first frame has run.
                if (frame == kStartFrame) pilot.topSpeed = std::min(drive.car().Max_Speed, 16.0f);
                if (frame >= kStartFrame) {
                    const Keys k = pilot.decide(drive.carPosition(), drive.carForward(), drive.carVelocity(),
                                                drive.car().angel, held);
                    // The changes come before the step, so they act in the frame whose number they
                    // carry, as they will in the replay.
                    change(script, frame, held.up, k.up, "Up");
                    change(script, frame, held.down, k.down, "Down");
                    change(script, frame, held.left, k.left, "Left");
                    change(script, frame, held.right, k.right, "Right");
                    held = k;
                }
                o = drive.step();
            }
            const glm::vec3 p = drive.carPosition();
            why = fmt::format("{} at frame {}, car at ({:.1f}, {:.1f}, {:.1f})", name(o), frame, p.x, p.y, p.z);
            if (o == TestDrive::Outcome::Victory) break;
        }
        if (o != TestDrive::Outcome::Victory) {
            std::printf("%s: %s\n", level.c_str(), why.c_str());
            ++failed;
            continue;
        }
        // The quit lies a second after the win: a win after 900 frames writes "960 quit". The
        // replay below stops at its victory and does not reach it.
        script << frame + 60 << " quit\n";
        int replayFrames = 0;
        TestDrive replay(data, "layouts/" + level + ".json", eng::InputScript::parse(script.str(), level), car);
        const TestDrive::Outcome r = replay.run(kMaxFrames, &replayFrames);
        // The win has to come after exactly the same number of frames; a win at another frame
        // means the replay did not follow the drive.
        if (r != TestDrive::Outcome::Victory || replayFrames != frame) {
            std::printf("%s: the written script gives %s at frame %d, the drive won at %d\n", level.c_str(), name(r),
                        replayFrames, frame);
            ++failed;
            continue;
        }
        // Written only after the replay has won, so a failed level leaves its earlier script
        // untouched.
        std::ofstream(out / (level + ".txt"), std::ios::binary) << script.str();
        std::printf("%s: victory at frame %d (%.1f s)\n", level.c_str(), frame, frame / 60.0);
    }
    return failed ? 1 : 0;
}
