// Every layout ships with a win: its input script, replayed headless in the
// driving scene, reaches the goal zone without touching an obstacle. A layout
// change that makes a level impossible (or a car change that makes it
// undrivable) breaks its replay here.
#include "tools/layouts/TestDrive.h"

#include "engine/core/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> layoutNames()
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(CLEARANCE_ASSETS) / "layouts"))
        if (e.path().extension() == ".json" && e.path().stem().string().rfind("level", 0) == 0)
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string read(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LayoutWin : public ::testing::TestWithParam<std::string> {
protected:
    testsupport::LogCapture log_;
};

TEST_P(LayoutWin, ReplayReachesTheGoal)
{
    const std::string level = GetParam();
    const fs::path win = fs::path(CLEARANCE_FIXTURES) / "wins" / (level + ".txt");
    ASSERT_TRUE(fs::exists(win)) << level << " has no win; run the wins target (clearance_autopilot)";
    eng::InputScript script = eng::InputScript::parse(read(win), win.string());
    ASSERT_TRUE(script.errors.empty()) << script.errors.front();

    layouts::TestDrive drive(CLEARANCE_ASSETS, "layouts/" + level + ".json", std::move(script));
    ASSERT_TRUE(drive.ready()) << drive.error() << "\n" << ::testing::PrintToString(eng::Log::captured());

    int frames = 0;
    const layouts::TestDrive::Outcome o = drive.run(60 * 120, &frames);
    EXPECT_EQ(o, layouts::TestDrive::Outcome::Victory)
        << level << ": " << (o == layouts::TestDrive::Outcome::Defeat ? "hit an obstacle" : "never reached the goal")
        << " at frame " << frames << ", car at x=" << drive.carPosition().x << " z=" << drive.carPosition().z;
    // A gated layout is won through its gate, opened by driving over the plate.
    if (eng::SceneObject* open = eng::Scenes::findObject("GateOpen")) {
        EXPECT_TRUE(open->activeInHierarchy()) << level << ": won without opening the gate";
        EXPECT_FALSE(eng::Scenes::findObject("GateClosed")->activeInHierarchy());
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutWin, ::testing::ValuesIn(layoutNames()),
                         [](const auto& info) { return info.param; });

// The first level is won by the pedal alone, within 15 s. (A press in the
// scene's very first frame sets no torque: the gear sign is set by the car's
// first per-frame step, so the pedal is held from frame 1.)
TEST(LayoutFirstLevel, PedalHeldFromTheStartWinsWithin15Seconds)
{
    eng::Log::setStdout(false);
    layouts::TestDrive drive(CLEARANCE_ASSETS, "layouts/level01.json", eng::InputScript::parse("1 key down Up\n", "pedal"));
    ASSERT_TRUE(drive.ready()) << drive.error();
    int frames = 0;
    EXPECT_EQ(drive.run(15 * 60, &frames), layouts::TestDrive::Outcome::Victory) << "frame " << frames;
    eng::Log::setStdout(true);
}

} // namespace
