// What ships under assets/: every scene of the build list and every template
// loads without a complaint, and the driving scene's controls take three
// fingers at once.
#include "tests/game/GameFixture.h"

#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "game/run/LevelManagar.h"
#include "game/vehicle/Farmun.h"
#include "game/vehicle/Movement.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

using namespace test;

namespace {

namespace fs = std::filesystem;

// Parsing runs without exceptions: a file that cannot be opened or is malformed gives a discarded
// value, which is neither object nor array, so the callers pass over it.
nlohmann::json readJson(const fs::path& p)
{
    std::ifstream in(p);
    return nlohmann::json::parse(in, nullptr, false);
}

// Files of the form {"object": ...}, relative to assets/, sorted.
std::vector<std::string> templateFiles()
{
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(CLEARANCE_ASSETS)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        const auto doc = readJson(e.path());
        // Paths stay relative to assets/ so that they can be matched against the prefab strings
        // collected from the scenes and handed to templateObject as they are.
        if (doc.is_object() && doc.contains("object")) out.push_back(fs::relative(e.path(), CLEARANCE_ASSETS).string());
    }
    // Directory iteration has no defined order; sorting keeps the order of loads and traces
    // repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Walks the document depth first, adds the path held by a "prefab" key to out and goes on inside
// the file it names, so prefabs nested in prefabs are found too. A "prefab" whose value is not a
// string is walked like any other value.
void collectPrefabs(const nlohmann::json& j, std::set<std::string>& out)
{
    if (j.is_object()) {
        for (const auto& [k, v] : j.items()) {
            if (k == "prefab" && v.is_string()) {
                // Only a path new to the set is followed, so a shared prefab is read once and two
                // files naming each other cannot recurse forever.
                if (out.insert(v.get<std::string>()).second)
                    collectPrefabs(readJson(fs::path(CLEARANCE_ASSETS) / v.get<std::string>()), out);
            } else {
                collectPrefabs(v, out);
            }
        }
    } else if (j.is_array()) {
        for (const auto& v : j) collectPrefabs(v, out);
    }
}

// Matches substrings in lower case, so "Errors: 0" counts as a complaint just as "error" does.
bool complaint(const std::vector<std::string>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        std::string low = l;
        // The unsigned char parameter matters: std::tolower is undefined for negative values,
        // which a plain char can hold for non-ASCII bytes.
        std::transform(low.begin(), low.end(), low.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
        return low.find("error") != std::string::npos || low.find("fault") != std::string::npos ||
               low.find("cannot") != std::string::npos || low.find("unknown") != std::string::npos;
    });
}

} // namespace

class ShippedScenes : public GameTest {};

TEST_F(ShippedScenes, EverySceneAndTemplateLoadsWithoutAComplaint)
{
    const auto scenes = engine->scenes().buildList();
    ASSERT_EQ(scenes.size(), 3u);
    for (int i = 0; i < int(scenes.size()); ++i) {
        SCOPED_TRACE(scenes[size_t(i)]);
        eng::Log::startCapture();
        ASSERT_TRUE(engine->scenes().loadNow(i)) << ::testing::PrintToString(eng::Log::captured());
        // A few frames give code that runs after the load a chance to log before the lines are
        // judged.
        frames(3);
        EXPECT_FALSE(complaint(eng::Log::captured())) << ::testing::PrintToString(eng::Log::captured());
    }
    // Pieces of a scene (prefabs) loaded with it above; the rest (layouts) stand alone.
    std::set<std::string> pieces;
    for (const std::string& scene : scenes) collectPrefabs(readJson(fs::path(CLEARANCE_ASSETS) / scene), pieces);
    const auto templates = templateFiles();
    // The lower bound also keeps the loop below from passing on an empty list.
    EXPECT_GE(templates.size(), 40u + 8u) << "forty layouts and eight cars at least";
    for (const std::string& t : templates) {
        SCOPED_TRACE(t);
        if (pieces.count(t)) continue;
        eng::Log::startCapture();
        EXPECT_NE(engine->scenes().templateObject(t), nullptr) << ::testing::PrintToString(eng::Log::captured());
        EXPECT_FALSE(complaint(eng::Log::captured())) << ::testing::PrintToString(eng::Log::captured());
    }
}

// The wheel layout (the default), one finger each on the wheel, the pedal and
// the brake: all three act, and lifting the brake leaves the others held.
TEST_F(ShippedScenes, ThreeFingersOnWheelPedalAndBrakeAndLiftingOneReleasesNothingElse)
{
    ASSERT_TRUE(engine->scenes().loadNow(2)) << ::testing::PrintToString(eng::Log::captured());
    frames(5);
    // Throws for a non-widget because ASSERT macros cannot be used in a function that returns a
    // value; the exception still fails the test.
    auto center = [](const char* name) {
        eng::SceneObject& o = eng::need(eng::Scenes::findObject(name), name);
        EXPECT_TRUE(o.activeInHierarchy()) << name;
        const auto c = eng::Ui::screenCenter(o);
        if (!c) throw std::runtime_error(std::string(name) + " is not a widget");
        return *c;
    };
    Movement& car = eng::need(eng::need(eng::Scenes::findObject("Car1"), "Car1").getComponent<Movement>(), "Movement");
    Farmun& wheel = eng::need(eng::need(eng::Scenes::findObject("Wheel"), "Wheel").getComponent<Farmun>(), "Farmun");

    const glm::vec2 w = center("Wheel");
    const int64_t wheelFinger = 7, pedalFinger = 8, brakeFinger = 9;
    eng::Input::injectTouch(wheelFinger, eng::TouchPhase::Began, w + glm::vec2(0, 100));
    frames(1);
    // Ten steps of 9 degrees. The path begins at the touch-down point (0, 100) and ends near (100,
    // 0) from the hub, so the finger does not jump.
    for (int i = 1; i <= 10; ++i) {  // a quarter turn clockwise, round the hub
        const float a = 1.5708f * float(i) / 10.0f;
        eng::Input::injectTouch(wheelFinger, eng::TouchPhase::Moved, w + 100.0f * glm::vec2(std::sin(a), std::cos(a)));
        frames(1);
    }
    eng::Input::injectTouch(pedalFinger, eng::TouchPhase::Began, center("Pedal"));
    eng::Input::injectTouch(brakeFinger, eng::TouchPhase::Began, center("Brake"));
    frames(2);
    // Kept for an exact comparison later: a wheel still held must not drift at all while the brake
    // is lifted.
    const float steered = wheel.steerValue;
    EXPECT_NE(steered, 0.0f) << "the wheel turned";
    EXPECT_TRUE(car.Run_Down) << "the pedal pushes";
    EXPECT_GT(car.breake, 0.0f) << "the brake holds";

    eng::Input::injectTouch(brakeFinger, eng::TouchPhase::Ended, center("Brake"));
    frames(30);
    EXPECT_EQ(car.breake, 0.0f) << "the brake let go";
    EXPECT_TRUE(car.Run_Down) << "the pedal is still held";
    EXPECT_EQ(wheel.steerValue, steered) << "the wheel is still held where it was";

    eng::Input::injectTouch(pedalFinger, eng::TouchPhase::Ended, center("Pedal"));
    eng::Input::injectTouch(wheelFinger, eng::TouchPhase::Ended, w);
    frames(60);
    EXPECT_FALSE(car.Run_Down) << "the pedal let go";
    EXPECT_EQ(wheel.steerValue, 0.0f) << "a released wheel comes back straight";
}

// Level 1 won with the pedal held down, by a finger or by its key: the victory
// panel hides the controls, and the hidden pedal lets go of the car.
TEST_F(ShippedScenes, APedalHeldThroughTheWinLetsGoWhenTheControlsHide)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "finger");
        ASSERT_TRUE(engine->scenes().loadNow(2)) << ::testing::PrintToString(eng::Log::captured());
        // The manager outlives scene loads, so the first pass leaves its Level raised. The reset
        // has to come before the frames below, in which the level is activated.
        eng::need(eng::Scenes::findFirst<LevelManager>(), "a level manager").Level = 0;  // won once: level 1 again
        frames(5);
        Movement& car = eng::need(eng::need(eng::Scenes::findObject("Car1"), "Car1").getComponent<Movement>(), "Movement");
        eng::SceneObject& panel = eng::need(eng::Scenes::findObject("VictoryPanel"), "VictoryPanel");
        if (byKey)
            eng::Input::injectKey(eng::Key::W, true);
        else
            press("Canvas/Pedal");
        frames(2);
        ASSERT_TRUE(car.Run_Down) << "the pedal pushes";
        // Waits at most 1200 frames and stops as soon as the panel is up.
        for (int i = 0; i < 60 * 20 && !panel.activeInHierarchy(); ++i) frames(1);
        ASSERT_TRUE(panel.activeInHierarchy()) << "level 1 is won on the pedal";
        frames(2);
        EXPECT_FALSE(car.Run_Down) << "the held pedal still drives the car after the win";
        // The input is let go only after the check, so Run_Down must have been cleared by the
        // hiding alone; it also leaves nothing held for the next pass.
        if (byKey)
            eng::Input::injectKey(eng::Key::W, false);
        else
            release("Canvas/Pedal");
        frames(2);
    }
}
