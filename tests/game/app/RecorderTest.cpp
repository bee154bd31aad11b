// --record: what a run's input does comes back as a script that replays the
// same run.
#include "tests/game/app/HeadlessGame.h"
#include "engine/core/Log.h"
#include "game/GameClasses.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Played = test::GameRun;

// Two runs in one test can share a folder: in.txt is rewritten for each, while prefs.json stays as
// the earlier run left it.
Played play(const fs::path& dir, const std::string& script, const std::vector<std::string>& extra)
{
    const std::string scriptPath = (dir / "in.txt").string();
    std::ofstream(scriptPath) << script;
    return test::runHeadless(scriptPath, (dir / "prefs.json").string(), 400, extra);
}

// A file that cannot be opened gives an empty string, not an error, so a missing recording shows
// up as failed searches in the caller.
std::string read(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(Recorder, WritesPressesRawDragsAndKeysThatReplayTheSameRun)
{
    const testsupport::TempDir tmp("clearance-record");
    const fs::path& dir = tmp.path();
    const fs::path rec = dir / "rec.txt";
    // The pedal held, a drag on the steering wheel, a steering key, a tap on nothing.
    const Played first = play(dir,
                           "10 press Pedal\n40 touch down 7 200 200\n45 touch move 7 260 200\n50 touch up 7 260 200\n"
                           "60 key down Left\n70 key up Left\n75 touch down 8 640 600\n76 touch up 8 640 600\n"
                           "90 release Pedal\n119 probe g206\n120 quit\n",
                           {"--record", rec.string()});
    ASSERT_EQ(first.code, 0);
    const std::string script = read(rec);
    for (const char* line : {"10 press Pedal\n", "90 release Pedal\n", "60 key down Left\n", "70 key up Left\n",
                             "120 quit\n"})
        EXPECT_NE(script.find(line), std::string::npos) << line << "in\n" << script;
    // The wheel's finger wandered, so it stays raw; so does a finger on no widget.
    EXPECT_NE(script.find("40 touch down "), std::string::npos) << script;
    // The search text stops before the finger and its position, so these checks fix the frame and
    // the action but not how the coordinates are written.
    EXPECT_NE(script.find("45 touch move "), std::string::npos) << script;
    EXPECT_NE(script.find("50 touch up "), std::string::npos) << script;
    EXPECT_NE(script.find("75 touch down "), std::string::npos) << script;
    EXPECT_EQ(script.find("press Wheel"), std::string::npos) << script;

    // The added probe lands after the recorded "120 quit" although its frame is earlier. It still
    // has to print, so lines are played by frame number and not by their place in the file.
    const Played replay = play(dir, script + "119 probe g206\n", {});
    ASSERT_EQ(replay.code, 0);
    // substr throws when its start is npos, so both ASSERTs must pass before this is called. A
    // line such as "probe g206 active=1 x=0.000 y=0.100 z=0.000" has 43 characters, so the 60
    // taken can run into whatever is printed next, and that has to match as well.
    auto probe = [](const std::string& out) { return out.substr(out.find("probe g206"), 60); };
    ASSERT_NE(first.out.find("probe g206"), std::string::npos) << first.out;
    ASSERT_NE(replay.out.find("probe g206"), std::string::npos) << replay.out;
    EXPECT_EQ(probe(first.out), probe(replay.out));
    EXPECT_EQ(first.out.find("error"), std::string::npos) << first.out;
    EXPECT_EQ(replay.out.find("error"), std::string::npos) << replay.out;
    fs::remove_all(dir);
}

// The parent folder does not exist, so the recording cannot be created. The run ends with 2, the
// code for input and output paths refused at the start.
TEST(Recorder, AnUnwritableFileStopsTheRunBeforeItPlays)
{
    const testsupport::TempDir tmp("clearance-record-bad");
    const fs::path& dir = tmp.path();
    const Played r = play(dir, "5 quit\n", {"--record", (dir / "no-such-dir" / "rec.txt").string()});
    EXPECT_EQ(r.code, 2);
    fs::remove_all(dir);
}
