// The headless runner end to end: the real game on the fixture driving scene,
// driven by an input script.
#include "engine/app/App.h"
#include "tests/game/app/HeadlessGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/GameClasses.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using test::GameRun;

// Each call makes its own TempDir, so preferences are not meant to pass from one run to the next;
// comparing two runs depends on that. The result holds its own strings and does not need the
// folder afterwards.
GameRun runGame(const std::string& script, std::vector<std::string> extra = {})
{
    const testsupport::TempDir dir("clearance-app");
    const std::string scriptPath = dir.file("script.txt");
    std::ofstream(scriptPath) << script;
    return test::runHeadless(scriptPath, dir.file("prefs.json"), 400, extra);
}

} // namespace

// g206 starts at z=0 and the pedal is held from frame 30 to 90, so the probe at 91 should find it
// further along z. The last script line is due at 200, long after the quit at 95, and must print
// nothing.
TEST(Runner, PressesProbesAndQuits)
{
    const GameRun r = runGame("0 probe g206\n30 press Pedal\n90 release Pedal\n91 probe g206\n92 probe Nobody\n95 quit\n"
                          "200 probe g206\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("probe g206 active=1 x=0.000 y=0.100 z=0.000"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error: no object named 'Nobody'"), std::string::npos) << r.out;
    // Moved forward by the second probe; nothing after the quit.
    const size_t second = r.out.find("probe g206", r.out.find("probe g206") + 1);
    ASSERT_NE(second, std::string::npos);
    const size_t z = r.out.find("z=", second);
    // Adding 2 steps over "z=", and stof stops at the first character that is not part of the
    // number, so the text after it does not matter.
    EXPECT_GT(std::stof(r.out.substr(z + 2)), 2.0f) << r.out;
    EXPECT_EQ(r.out.find("probe g206", second + 1), std::string::npos) << "the run ended at the quit";
}

TEST(Runner, SameSeedSameRun)
{
    const std::string script =
        "10 press Pedal\n40 drag Wheel -150 80 30\n120 release Pedal\n121 press Right\n200 release Right\n"
        "260 probe g206\n261 quit\n";
    const GameRun a = runGame(script, {"--seed", "3"});
    const GameRun b = runGame(script, {"--seed", "3"});
    ASSERT_EQ(a.code, 0);
    EXPECT_EQ(a.out, b.out) << "headless runs repeat exactly";
    // Two outputs would also be equal if neither held a probe line, so its presence is checked
    // separately.
    EXPECT_NE(a.out.find("probe g206"), std::string::npos);
}

// runHeadless would add an input script and a frame count, so main is called directly with
// neither. The capture is created first so that it is in place when the scene fails to load. Code
// 1 sets this failure apart from a refused path, which gives 2.
TEST(Runner, ABadFirstSceneFailsWithItsMessage)
{
    const char* argv[] = {"clearance", "--headless", "--data", CLEARANCE_ASSETS, "--scene", "/nonexistent.json"};
    const testsupport::LogCapture log;
    EXPECT_EQ(eng::App::main(int(std::size(argv)), argv, registerGameClasses), 1);
    EXPECT_TRUE(eng::Log::capturedContains("/nonexistent.json: cannot read the scene file"));
}

// The engine hum as probe reports it: the chosen car's follows the engine-sound
// switch ("Sound") in the driving scene; the garage's cars on show stay quiet.
TEST(Runner, ProbeGivesTheEngineHumOfEachScenesCars)
{
    // The first row has empty preferences and still expects the hum, so the switch counts as on
    // when it is not set. The garage is tried with both values to show that the switch makes no
    // difference there.
    struct Case {
        const char* what;
        const char* scene;
        const char* prefs;
        const char* expected;
    } cases[] = {
        {"driving, engine sound on", "2", "{}", "sound=playing"},
        {"driving, engine sound off", "2", R"({"int": {"Sound": 0}})", "sound=stopped"},
        {"garage, engine sound on", "1", R"({"int": {"Sound": 1}})", "sound=stopped"},
        {"garage, engine sound off", "1", R"({"int": {"Sound": 0}})", "sound=stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testsupport::TempDir dir("clearance-app");
        const std::string scriptPath = dir.file("script.txt");
        std::ofstream(scriptPath) << "5 probe Car1\n6 quit\n";
        std::ofstream(dir.file("prefs.json")) << c.prefs;
        const GameRun r = test::runHeadless(scriptPath, dir.file("prefs.json"), 400, {"--scene", c.scene});
        EXPECT_EQ(r.code, 0);
        const auto line = r.out.find("probe Car1 active=1");
        ASSERT_NE(line, std::string::npos) << r.out;
        // Only the text from the probe up to its newline is searched, so a sound state printed
        // elsewhere cannot satisfy the check. If no newline follows, the length comes out too
        // large and substr stops at the end of the text.
        EXPECT_NE(r.out.substr(line, r.out.find('\n', line) - line).find(c.expected), std::string::npos) << r.out;
    }
}
