// The main road as a player travels it: the real scenes through the headless
// runner (eng::App::main) with the scripted input and a preferences file of
// its own, from a fresh start to wins, crashes, the garage and the settings.
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/GameClasses.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One device: a preferences file that outlives the runs played on it.
class Device {
public:
    // Without text no preferences file is created, so the first run is a true first start and not
    // one with an empty store.
    explicit Device(const std::string& prefs = "")
    {
        if (!prefs.empty()) std::ofstream(prefsPath()) << prefs;
    }

    // Runs the game once; `scene` < 0 starts where the game starts (the menu).
    std::string play(const std::string& script, int frames, int scene = -1)
    {
        // The numbers and paths are kept in named strings because argv holds pointers into them;
        // they have to outlive the call to main.
        const std::string scriptPath = (dir_ / "script.txt").string(), prefs = prefsPath();
        // The stream is a temporary, closed at the end of the statement, so the script is complete
        // on disk before the game opens it.
        std::ofstream(scriptPath) << script;
        const std::string n = std::to_string(frames), s = std::to_string(scene);
        std::vector<const char*> argv = {"clearance", "--headless", "--data", CLEARANCE_ASSETS, "--prefs", prefs.c_str(),
                                         "--input", scriptPath.c_str(), "--frames", n.c_str()};
        if (scene >= 0) argv.insert(argv.end(), {"--scene", s.c_str()});
        eng::Log::setStdout(true);
        testing::internal::CaptureStdout();
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. A
        // failed run still returns its output for the caller's messages.
        EXPECT_EQ(eng::App::main(int(argv.size()), argv.data(), registerGameClasses), 0);
        return testing::internal::GetCapturedStdout();
    }

    // Before the first save there is no file and the result is an empty object. Unreadable text
    // gives a discarded value instead of an exception.
    nlohmann::json prefs() const
    {
        std::ifstream in(prefsPath());
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
    }
    // An absent key comes back as JSON null, which differs from a stored 0, so comparing with
    // json(0) also proves that the key was written.
    nlohmann::json intPref(const std::string& key) const
    {
        const auto p = prefs();
        return p.contains("int") && p["int"].contains(key) ? p["int"][key] : nlohmann::json();
    }

    // Rewrites the whole file with one value changed. It belongs between two runs, since it works
    // on the file and not on a running game's store.
    void setInt(const std::string& key, int value)
    {
        auto p = prefs();
        p["int"][key] = value;
        std::ofstream(prefsPath()) << p.dump();
    }

private:
    std::string prefsPath() const { return (dir_ / "prefs.json").string(); }
    // Has to stay declared before dir_, which is a reference to this object's path and is
    // initialised from it.
    testsupport::TempDir tmp_{"clearance-mainroad"};
    const fs::path& dir_ = tmp_.path();
};

bool has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

// The x, y, z of the first "probe NAME" line, or nothing.
std::optional<std::array<float, 3>> probed(const std::string& out, const std::string& name)
{
    // `name` goes into the pattern unescaped, so a name with regex characters would not match
    // literally. A probe that found no object prints an error line instead and yields nothing
    // here.
    std::smatch m;
    if (!std::regex_search(out, m, std::regex("probe " + name + " active=\\d x=(\\S+) y=(\\S+) z=(\\S+)")))
        return std::nullopt;
    return std::array<float, 3>{std::stof(m[1]), std::stof(m[2]), std::stof(m[3])};
}

// The title card covers the menu for its first second.
constexpr const char* kFromMenuToLevel1 = "120 click Level 1\n";

} // namespace

TEST(MainRoad, AFreshStartShowsPageZeroWithOnlyLevelOnePlayable)
{
    Device device;
    // Each script line is a frame number and a command. The Pedal exists in the driving scene
    // alone, so probing it after each click tells whether that click started a level: an error at
    // frame 140, a hit at frame 200.
    const std::string out = device.play("5 probe Level 1\n6 probe Level 20\n7 probe Level 21\n8 probe Level 40\n"
                                        "120 click Level 2\n140 probe Pedal\n150 click Level 1\n200 probe Pedal\n"
                                        "210 quit\n",
                                        300);
    EXPECT_TRUE(has(out, "probe Level 1 active=1")) << out;
    EXPECT_TRUE(has(out, "probe Level 20 active=1")) << "page 0 holds twenty buttons";
    EXPECT_TRUE(has(out, "probe Level 21 active=0")) << out;
    EXPECT_TRUE(has(out, "probe Level 40 active=0")) << out;
    EXPECT_TRUE(has(out, "error: no object named 'Pedal'")) << "a locked level does not start: " << out;
    EXPECT_TRUE(has(out, "probe Pedal active=1")) << "level 1 does: " << out;
    EXPECT_FALSE(has(out, "Fault")) << out;
    EXPECT_EQ(device.intPref("PageLevel"), nlohmann::json(0));
}

TEST(MainRoad, LevelOneWonOnThePedalPaysAndStoresProgressThenNextPlaysLevelTwo)
{
    Device device;
    // The pedal is held through the win (the hidden controls let go of it).
    const std::string out = device.play(std::string(kFromMenuToLevel1) +
                                            "140 press Pedal\n"
                                            "1250 probe VictoryPanel\n1400 probe DefeatPanel\n1410 click Next\n"
                                            "1430 probe VictoryPanel\n1431 probe Car1\n1432 probe First Corner\n1433 probe Straight Run\n"
                                            "1500 quit\n",
                                        1600);
    EXPECT_TRUE(has(out, "probe VictoryPanel active=1")) << out;
    EXPECT_TRUE(has(out, "probe DefeatPanel active=0")) << "no crash after the win: " << out;
    EXPECT_EQ(device.intPref("Coin"), nlohmann::json(150));
    // "LVL" holds an index: 1 is level 2, the one that Next then plays.
    EXPECT_EQ(device.intPref("LVL"), nlohmann::json(1));
    EXPECT_EQ(device.intPref("MXLVL"), nlohmann::json(1));
    EXPECT_TRUE(has(out, "probe VictoryPanel active=0")) << "Next reloaded the driving scene: " << out;
    EXPECT_TRUE(has(out, "probe Car1 active=1 x=0.000")) << "at the start of level 2: " << out;
    EXPECT_TRUE(has(out, "probe First Corner active=1")) << "level 2's layout: " << out;
    // The layout object of level 1 must be gone, not just inactive; an inactive one would still
    // print a probe line.
    EXPECT_TRUE(has(out, "error: no object named 'Straight Run'")) << "level 1's is gone: " << out;
    EXPECT_FALSE(has(out, "Fault")) << out;
}

TEST(MainRoad, ACrashShowsDefeatAndRestartReplaysTheSameLevel)
{
    // "LVL" 1 starts on level 2. "ModeFarmun" 1 is the steering mode in which SteerLeft is shown
    // and the wheel is hidden, so the script has a button to hold.
    Device device(R"({"int": {"LVL": 1, "MXLVL": 1, "Coin": 150, "ModeFarmun": 1}})");
    // Pedal and left steering are held together without a release, which takes the car off the
    // road well before the probe at frame 400.
    const std::string out = device.play("10 press Pedal\n10 press SteerLeft\n400 probe DefeatPanel\n401 probe VictoryPanel\n"
                                        "410 click Restart\n430 probe DefeatPanel\n431 probe Car1\n432 probe First Corner\n440 quit\n",
                                        500, 2);
    EXPECT_TRUE(has(out, "probe DefeatPanel active=1")) << out;
    EXPECT_TRUE(has(out, "probe VictoryPanel active=0")) << out;
    EXPECT_TRUE(has(out, "probe DefeatPanel active=0")) << "restart reloaded the scene: " << out;
    EXPECT_TRUE(has(out, "probe Car1 active=1 x=0.000")) << out;
    EXPECT_TRUE(has(out, "probe First Corner active=1")) << "level 2 again: " << out;
    EXPECT_EQ(device.intPref("LVL"), nlohmann::json(1)) << "the same level again";
    EXPECT_EQ(device.intPref("Coin"), nlohmann::json(150)) << "a crash pays nothing";
    EXPECT_FALSE(has(out, "Fault")) << out;
}

TEST(MainRoad, WithFiveHundredCoinsCarSixIsBoughtSelectedAndDriven)
{
    Device device(R"({"int": {"Coin": 500}})");
    // Five steps of CarNext lead from car 1 to car 6. Buying and selecting are separate clicks,
    // and Play then enters the driving scene with the selected car.
    const std::string out = device.play("120 click GarageButton\n"
                                        "160 click CarNext\n170 click CarNext\n180 click CarNext\n190 click CarNext\n"
                                        "200 click CarNext\n220 click Buy6\n240 click Select6\n260 click Play\n"
                                        "330 probe Pedal\n331 probe Car6\n332 probe Car1\n340 quit\n",
                                        400);
    EXPECT_TRUE(has(out, "probe Pedal active=1")) << "in the driving scene: " << out;
    EXPECT_TRUE(has(out, "probe Car6 active=1")) << out;
    EXPECT_TRUE(has(out, "probe Car1 active=0")) << out;
    // The balance was exactly the price, so the purchase also shows that having just enough is
    // sufficient.
    EXPECT_EQ(device.intPref("Coin"), nlohmann::json(0)) << "car 6 costs 500";
    EXPECT_EQ(device.intPref("UnBuy6"), nlohmann::json(1));
    EXPECT_EQ(device.intPref("CheckSelected"), nlohmann::json(6));
    EXPECT_FALSE(has(out, "Fault")) << out;
}

TEST(MainRoad, SoundSteeringFrameRateAndCameraViewSurviveARestart)
{
    struct Case {
        const char* what;
        int scene;            // where the setting is changed, and seen again after the restart
        std::string change;
        const char* section;  // of the preferences file
        const char* key;
        nlohmann::json stored;
        std::string look;     // probes of the second run
        std::vector<std::string> seen;
    };
    // The menu waits until frame 120 because of the title card; the driving scene has no such
    // wait.
    const std::string menuPanel = "120 click SettingsButton\n";
    const std::string gamePanel = "20 click SettingsButton\n";
    // A case with an empty `look` is seen in the log of the second start or, for the sound switch,
    // in the file alone. For the camera, 240 px across are stored as 48, which is 0.2 per pixel.
    const Case cases[] = {
        {"sound switch", 0, menuPanel + "130 click SoundOff\n140 click SettingsClose\n", "int", "Seda", 0, "", {}},
        {"engine sound", 2, gamePanel + "30 click EngineSound\n40 click SettingsBack\n", "int", "Sound", 0,
         gamePanel + "60 probe SoundMuted\n", {"probe SoundMuted active=1"}},
        {"steering mode", 2, gamePanel + "30 click Toggle2\n40 click SettingsBack\n", "int", "ModeFarmun", 1,
         "60 probe Wheel\n61 probe SteerLeft\n", {"Loaded ModeFarmun = 1", "probe Wheel active=0", "probe SteerLeft active=1"}},
        {"frame rate", 0, menuPanel + "130 click FPS30\n140 click SettingsClose\n", "int", "TargetFPS", 30, "",
         {"Target FPS = 30"}},
        // A drag on open ground turns the view: 240 px across, 60 px up.
        {"camera view", 2,
         "20 touch down 1 640 500\n25 touch move 1 760 540\n30 touch move 1 880 560\n35 touch up 1 880 560\n",
         "float", "saveYawOffset", 48.0, "", {"LOAD CAMERA : 48 28"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new device for each case, so a setting changed in one cannot show up in another.
        Device device;
        const std::string first = device.play(c.change + "200 quit\n", 300, c.scene);
        EXPECT_EQ(device.prefs()[c.section][c.key], c.stored) << first;
        // The second run changes nothing itself, so what it shows can only have come from the
        // preferences file.
        const std::string second = device.play(c.look + "100 quit\n", 200, c.scene);
        EXPECT_EQ(device.prefs()[c.section][c.key], c.stored) << "kept through the restart: " << second;
        for (const std::string& text : c.seen) EXPECT_TRUE(has(second, text)) << text << "\n" << second;
        EXPECT_FALSE(has(first + second, "Fault")) << first << second;
    }
}

TEST(MainRoad, ABonusLevelPaysTwoHundredOnce)
{
    // Today's draw holds level 2 (index 1) as a bonus; level 1 is won.
    const std::string day = R"({"int": {"LVL": 1, "MXLVL": 1, "Coin": 0, "Bonus_0": 2, "BonusUsed_1": 0},
                                "string": {"Bonus24Time": ")" + eng::Clock::nowText() + R"("}})";
    Device device(day);
    std::ifstream winFile(std::string(CLEARANCE_FIXTURES) + "/wins/level02.txt");
    std::stringstream win;
    win << winFile.rdbuf();
    // Without the recorded input the drive would run with nothing pressed, and its failure would
    // look like a fault in the bonus.
    ASSERT_FALSE(win.str().empty());
    struct Try {
        const char* what;
        int coins;  // after the win
        bool bonus;
    };
    // The first win adds 200 and 150 to 0. Before the second, the flag is 1 and level 3 is already
    // unlocked, so neither payment is due and the balance stays at 350.
    const Try tries[] = {{"first win: 200 bonus and 150 for the new level", 350, true},
                         {"second win: no bonus, no new level", 350, false}};
    for (const Try& t : tries) {
        SCOPED_TRACE(t.what);
        const std::string menu = device.play("120 click Level 2\n140 quit\n", 200);
        // On the second try the flag stored by the first win keeps the button from being marked,
        // so the press logs False.
        EXPECT_TRUE(has(menu, t.bonus ? "Is_Bounes: True" : "Is_Bounes: False")) << menu;
        // The menu's pick lives in the running game; this drive is a process of its own.
        device.setInt("LVL", 1);
        // Started directly in the driving scene; the two runs share nothing but the preferences
        // file.
        const std::string drive = device.play(win.str() + "\n3000 quit\n", 3100, 2);
        EXPECT_TRUE(has(drive, "Checking Bonus")) << "won: " << drive;
        EXPECT_EQ(has(drive, ">>> BONUS GIVEN for level 1"), t.bonus) << drive;
        EXPECT_EQ(device.intPref("Coin"), nlohmann::json(t.coins));
        EXPECT_EQ(device.intPref("BonusUsed_1"), nlohmann::json(1));
    }
}

TEST(MainRoad, FocusLossLetsGoOfEveryHeldFingerAndKey)
{
    // A pause while held ends up where a release at that frame does.
    struct Case {
        const char* what;
        std::string hold, letGo;
    };
    const Case cases[] = {
        {"finger", "10 press Pedal\n", "120 release Pedal\n"},
        {"key", "10 key down W\n", "120 key up W\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string tail = "300 probe Car1\n310 quit\n";
        // Each run gets a temporary device of its own, so the three differ in nothing but their
        // scripts.
        const std::string released = Device().play(c.hold + c.letGo + tail, 400, 2);
        // The script holds no release: letting go has to come from the pause itself, and resuming
        // must not press the pedal or key again.
        const std::string paused = Device().play(c.hold + "120 pause\n130 resume\n" + tail, 400, 2);
        const std::string held = Device().play(c.hold + tail, 400, 2);
        const auto r = probed(released, "Car1"), p = probed(paused, "Car1"), h = probed(held, "Car1");
        // The three positions are dereferenced below, so a run without a probe line has to stop
        // the test here.
        ASSERT_TRUE(r && p && h) << released << paused << held;
        EXPECT_NEAR((*p)[2], (*r)[2], 0.05f) << paused;
        // The control run. If the car stood still or hit a wall in all three runs, the comparison
        // above would pass without proving anything.
        EXPECT_GT(std::abs((*h)[2] - (*r)[2]), 1.0f) << "holding on drives farther: " << held;
    }
}
