// The real driving scene, headless, as a player drives it: level 1 (the
// straight run) won on the pedal, then next; a crash into its wall, the
// defeat panel, restart.
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "game/GameClasses.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

struct Played {
    std::string out;
    nlohmann::json prefs;
};

// `prefs` is the preferences file the run starts from (empty: a fresh device).
Played play(const std::string& script, int frames, const std::string& prefs = "")
{
    const testsupport::TempDir dir("clearance-run");
    const std::string scriptPath = dir.file("script.txt"), prefsPath = dir.file("prefs.json");
    std::ofstream(scriptPath) << script;
    if (!prefs.empty()) std::ofstream(prefsPath) << prefs;
    const std::string n = std::to_string(frames);
    const char* argv[] = {"clearance", "--headless", "--data", CLEARANCE_ASSETS, "--scene", "2", "--prefs",
                          prefsPath.c_str(), "--input", scriptPath.c_str(), "--frames", n.c_str()};
    eng::Log::setStdout(true);
    testing::internal::CaptureStdout();
    Played p;
    EXPECT_EQ(eng::App::main(int(std::size(argv)), argv, registerGameClasses), 0);
    p.out = testing::internal::GetCapturedStdout();
    std::ifstream in(prefsPath);
    if (in) p.prefs = nlohmann::json::parse(in, nullptr, false);
    return p;
}

bool has(const Played& p, const std::string& text) { return p.out.find(text) != std::string::npos; }

} // namespace

TEST(DrivingSceneRun, WinningLevelOneShowsVictoryStoresProgressAndNextPlaysOn)
{
    const Played p = play("10 press Pedal\n"
                          "1080 probe VictoryPanel\n1081 probe DefeatPanel\n1090 click Next\n"
                              "1100 probe VictoryPanel\n1101 probe Car1\n1200 quit\n",
                          1300, R"({"int": {"ModeFarmun": 1}})");  // the steering buttons, as recorded
    EXPECT_FALSE(has(p, "Khord")) << p.out;
    EXPECT_TRUE(has(p, "Checking Bonus \u2192 CurrentBonusLevel: -1 | Level: 0 | BonusUsed: 0")) << p.out;
    EXPECT_TRUE(has(p, "probe VictoryPanel active=1")) << p.out;
    EXPECT_TRUE(has(p, "probe DefeatPanel active=0")) << p.out;
    EXPECT_TRUE(has(p, "probe VictoryPanel active=0")) << "the next level reloaded the scene";
    EXPECT_TRUE(has(p, "probe Car1 active=1 x=0.000")) << "back at the start: " << p.out;
    EXPECT_FALSE(has(p, "Fault")) << p.out;
    EXPECT_EQ(p.prefs["int"]["LVL"], 1);
    EXPECT_EQ(p.prefs["int"]["MXLVL"], 1);
    EXPECT_EQ(p.prefs["int"]["Coin"], 150);
}

TEST(DrivingSceneRun, ACrashShowsDefeatAndRestartReplaysTheSameLevel)
{
    const Played p = play("10 press Pedal\n10 key down A\n300 probe DefeatPanel\n301 probe VictoryPanel\n310 click Restart\n"
                          "320 probe DefeatPanel\n321 probe Car1\n330 quit\n",
                          400);
    EXPECT_TRUE(has(p, "Khord")) << p.out;
    EXPECT_TRUE(has(p, "probe DefeatPanel active=1")) << p.out;
    EXPECT_TRUE(has(p, "probe VictoryPanel active=0")) << p.out;
    EXPECT_TRUE(has(p, "probe DefeatPanel active=0")) << "restart reloaded the scene: " << p.out;
    EXPECT_TRUE(has(p, "probe Car1 active=1 x=0.000")) << p.out;
    EXPECT_FALSE(has(p, "Checking Bonus")) << "a defeat raises no level";
    EXPECT_FALSE(has(p, "Fault")) << p.out;
    EXPECT_FALSE(p.prefs.contains("int") && p.prefs["int"].contains("LVL"));
}

// On a desktop A/D and the arrow keys steer in either steering layout, even
// while the steering buttons are hidden behind the wheel; W/Up and S/Down are
// the pedal and the brake in both.
TEST(DrivingSceneRun, KeysSteerInBothSteeringModes)
{
    for (const char* mode : {"0", "1"}) {
        SCOPED_TRACE(std::string("ModeFarmun ") + mode);
        for (const char* keys : {"W A", "Up Left", "W D", "Up Right"}) {
            SCOPED_TRACE(keys);
            const std::string pedal(keys, std::string(keys).find(' ')), steer(std::string(keys).substr(pedal.size() + 1));
            const Played p = play("10 key down " + pedal + "\n10 key down " + steer + "\n70 probe Car1\n71 quit\n", 80,
                                  std::string(R"({"int": {"ModeFarmun": )") + mode + "}}");
            const auto at = p.out.find("probe Car1 active=1 x=");
            ASSERT_NE(at, std::string::npos) << p.out;
            const float x = std::stof(p.out.substr(at + 22));
            const float z = std::stof(p.out.substr(p.out.find("z=", at) + 2));
            EXPECT_GT(z, 1.0f) << "the pedal key drove on";
            if (steer == "A" || steer == "Left") EXPECT_LT(x, -0.05f) << p.out;
            else EXPECT_GT(x, 0.05f) << p.out;
        }
    }
}

// The car starts in D: a pedal pressed in the very first frame, before the
// car's first per-frame call has read the gear slider, drives it forward.
TEST(DrivingSceneRun, APedalPressedInTheFirstFrameDrives)
{
    for (const char* press : {"0 press Pedal", "0 key down W", "1 press Pedal"}) {
        SCOPED_TRACE(press);
        const Played p = play(std::string(press) + "\n60 probe Car1\n61 quit\n", 80);
        const auto at = p.out.find("probe Car1 active=1 x=");
        ASSERT_NE(at, std::string::npos) << p.out;
        EXPECT_GT(std::stof(p.out.substr(p.out.find("z=", at) + 2)), 1.0f) << p.out;
        EXPECT_FALSE(has(p, "Fault")) << p.out;
    }
}
