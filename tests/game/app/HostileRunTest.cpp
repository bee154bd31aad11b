// The headless runner given hostile scripts and paths: an error line and the
// run goes on, or a clear refusal, never a hang or runaway memory.
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/GameClasses.h"
#include "tests/game/app/HeadlessGame.h"
#include "tests/support/FileLimit.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using test::GameRun;

// The script, the preferences and the files a test makes share one temporary folder. script()
// writes to the same script.txt on each call, so a second call replaces the first script: finish
// the run that uses a path before calling it again.
class HostileRun : public ::testing::Test {
protected:
    std::string script(const std::string& text)
    {
        const std::string p = (dir / "script.txt").string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a run opens it.
        std::ofstream(p) << text;
        return p;
    }
    GameRun run(const std::string& input, std::vector<std::string> extra = {})
    {
        // The scripts passed here quit well before frame 300, so this limit only ends a run whose
        // quit was lost.
        return test::runHeadless(input, (dir / "prefs.json").string(), 300, extra);
    }
    static bool logHas(const GameRun& r, const std::string& fragment)
    {
        for (const auto& l : r.log)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }

    // tmp has to be declared before dir: members are initialised in declaration order, and dir is
    // a reference to the path that tmp holds.
    testsupport::TempDir tmp{"clearance-hostile-run"};
    const fs::path& dir = tmp.path();
};

} // namespace

// The press is due in frame 0, so no earlier frame can have set the car up. The log and the output
// are both searched because script errors are printed and leave the exit code at 0.
TEST_F(HostileRun, APressInTheFirstFrameReachesAWiredCar)
{
    const GameRun r = run(script("0 press Pedal\n10 release Pedal\n11 quit\n"));
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(logHas(r, "Fault")) << "the car's first frame wired its wheels before the press";
    EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
}

// 100000 frames is the longest drag accepted, yet the script quits at frame 101 with the drag
// still under way. The probe at frame 100 shows that other lines are carried out meanwhile.
TEST_F(HostileRun, ALongDragCostsNothingUpFront)
{
    // Ten thousand times the run: steps are made as frames come.
    const GameRun r = run(script("5 drag Wheel -200 0 100000\n100 probe g206\n101 quit\n"));
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("probe g206"), std::string::npos) << r.out;
    // 2000000000 still fits a signed 32-bit int (the largest is 2147483647), so the length limit
    // is what refuses it, not a number that overflows.
    const GameRun huge = run(script("5 drag Wheel 0 0 2000000000\n6 quit\n"));
    EXPECT_NE(huge.out.find("script.txt:1: a drag lasts 1 to 100000 frames"), std::string::npos) << huge.out;
}

// The press holds Brake from frame 0 to frame 20, so the click at 5 and the drag at 6 both meet a
// held widget. If either had let go of it, the release at 20 would find nothing pressed and print
// "was not pressed", which is why the last check wants that text absent.
TEST_F(HostileRun, AClickOnAPressedWidgetIsAnErrorAndChangesNothing)
{
    const GameRun r = run(script("0 press Brake\n5 click Brake\n6 drag Brake 10 0 5\n20 release Brake\n21 quit\n"));
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("error: line 2: 'Brake' is pressed; release it before a click"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error: line 3: 'Brake' is pressed; release it before a drag"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("was not pressed"), std::string::npos) << "the press still stands for the release";
}

// Opening a FIFO for reading waits until something opens it for writing, and /dev/zero never
// reaches an end. The kind of file therefore has to be checked before the script is read; without
// that, these cases would hang or fill memory instead of failing.
TEST_F(HostileRun, AnInputThatIsNotAFileIsRefused)
{
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string path;
        const char* expected;
    } cases[] = {
        {"a folder", dir.string(), "it is not a regular file (a folder)"},
        {"a FIFO", fifo, "it is not a regular file (a pipe)"},
        {"an endless device", "/dev/zero", "it is not a regular file (a device)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GameRun r = run(c.path);
        // Exit code 2 means the run was refused, unlike a bad line within a readable script, which
        // leaves the code at 0.
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("cannot read the input script " + c.path + ": " + c.expected), std::string::npos) << r.err;
    }
}

// The notice goes to stderr and the exit code stays 0, so the option is passed over without
// failing the run.
TEST_F(HostileRun, AScreenshotInAHeadlessRunIsSaidToBeIgnored)
{
    const GameRun r = run(script("1 quit\n"), {"--screenshot", "1:" + (dir / "x.png").string()});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("--screenshot is ignored in a headless run"), std::string::npos) << r.err;
}

// The bytes 0xFF and 0xFE occur nowhere in valid UTF-8. Each has to come out as four plain
// characters, such as a backslash followed by xFF, hence the doubled backslashes in the expected
// text. One sits in a verb and the other in an object name, so two different messages are covered.
TEST_F(HostileRun, ScriptErrorLinesShowInvalidUtf8Escaped)
{
    const GameRun r = run(script("0 jump\xff\n1 probe Car\xfe\n2 quit\n"));
    EXPECT_NE(r.out.find("unknown verb jump\\xFF"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("no object named 'Car\\xFE'"), std::string::npos) << r.out;
}

// Opening a FIFO for writing can wait for a reader, and /dev/full opens normally but fails each
// write as if the disk were full. Looking at the kind of file first turns both into a refusal with
// code 2 before the game plays.
TEST_F(HostileRun, ALogOrRecordingThatIsNotAFileIsRefusedAtTheStart)
{
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* what;
        const char* option;
        std::string path;
        std::string expected;
    } cases[] = {
        {"a log FIFO (blocked the start)", "--log", fifo,
         "cannot open the log file " + fifo + ": it is not a regular file (a pipe)"},
        {"a log on a device", "--log", "/dev/full", "cannot open the log file /dev/full: it is not a regular file (a device)"},
        {"a recording FIFO", "--record", fifo,
         "cannot write the recording " + fifo + ": it is not a regular file (a pipe)"},
        {"a recording on a device that takes nothing", "--record", "/dev/full",
         "cannot write the recording /dev/full: it is not a regular file (a device)"},
        {"a recording in a folder's place", "--record", dir.string(),
         "cannot write the recording " + dir.string() + ": it is not a regular file (a folder)"},
    };
    // This script is valid and shared by the cases, so the output option is the only thing left to
    // refuse.
    const std::string quit = script("1 quit\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GameRun r = run(quit, {c.option, c.path});
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

// The size limit applies to a whole process, so the game runs in a child and the test's own files
// stay unaffected. The script is written before the child starts, because under a limit of 0 it
// would stay empty. Its key lines give the recording something to hold.
TEST_F(HostileRun, ALogOrRecordingThatCannotBeWrittenIsAnErrorAndTheExitSaysSo)
{
    // Files may not grow at all in the child: every write fails as on a full disk.
    const std::string quit = script("0 key down W\n5 key up W\n10 quit\n");
    struct Case {
        const char* what;
        const char* option;
        std::string path;
        std::string expected;
    } cases[] = {
        {"the log", "--log", (dir / "log.txt").string(),
         "cannot write the log file " + (dir / "log.txt").string() + ": writing it failed (File too large)"},
        {"the recording", "--record", (dir / "rec.txt").string(),
         "cannot write the recording " + (dir / "rec.txt").string() + ": writing it failed (File too large)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No --frames is passed here, so the quit at frame 10 is what ends the run.
        const std::vector<std::string> args = {"clearance", "--headless", "--data", CLEARANCE_ASSETS, "--scene",
                                               std::string(CLEARANCE_FIXTURES) + "/driving.json", "--prefs",
                                               (dir / "prefs.json").string(), "--input", quit, c.option, c.path};
        const test::ChildRun r = test::runWithFileLimit(0, [&] {
            std::vector<const char*> argv;
            for (const auto& a : args) argv.push_back(a.c_str());
            return eng::App::main(int(argv.size()), argv.data(), registerGameClasses);
        });
        // Code 3 tells a file that was opened but could not be written from one refused at the
        // start, which gives 2.
        EXPECT_EQ(r.code, 3);
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

// The cap has to be changed after parsing and before running, so the test goes through parse,
// setUp, loadFirstScene and runHeadless itself instead of calling App::main. The arguments leave
// out --frames because the cap is for runs without it.
TEST_F(HostileRun, AScriptThatNeverQuitsStopsAtTheFrameCap)
{
    // With a cap of 30 the frames played are 0 to 29. The two probes sit on either side of that
    // edge, so a cap that is one frame out in either direction fails: the probe at 29 must print
    // and the one at 30 must not.
    const std::string input = script("29 probe g206\n30 probe g206\n");
    const std::vector<std::string> args = {"clearance", "--headless", "--data", CLEARANCE_ASSETS, "--scene",
                                           std::string(CLEARANCE_FIXTURES) + "/driving.json", "--prefs",
                                           (dir / "prefs.json").string(), "--input", input};
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::string error;
    std::optional<eng::CommandLine> options = eng::CommandLine::parse(int(argv.size()), argv.data(), error);
    // A failed ASSERT leaves the test at once, so it comes before the log and the streams are
    // redirected; after that point nothing would restore them.
    ASSERT_TRUE(options) << error;
    options->frameCap = 30;  // the real cap is an hour of frames
    eng::Log::setStdout(false);
    // Stays -1 if the first scene does not load, so the check for 0 fails in that case too.
    int code = -1;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        // The inner block destroys the engine before the captured text is collected, so output
        // from its shutdown is included.
        eng::Engine engine(CLEARANCE_ASSETS);
        eng::App::setUp(engine, *options, registerGameClasses);
        if (eng::App::loadFirstScene(engine, *options)) code = eng::App::runHeadless(engine, *options);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    eng::Log::setStdout(true);
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("probe g206"), std::string::npos) << out;
    // The second search starts one character past the first match, so it can find only a further
    // probe line.
    EXPECT_EQ(out.find("probe g206", out.find("probe g206") + 1), std::string::npos) << "frame 30 never ran";
    EXPECT_NE(err.find("the run stopped at frame 30, the most a run without --frames makes"), std::string::npos)
        << err;
}

// None of the 100000 "x" lines has a frame number, so each is an error. Fifty are printed and the
// other 99950 become one summary line, 51 lines in all, which leaves nine of the 60 for the game's
// own output.
TEST_F(HostileRun, AScriptOfGarbagePrintsFiftyLinesAndACount)
{
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "x\n";
    const GameRun r = run(script(text + "1 quit\n"));
    EXPECT_EQ(r.code, 0);
    std::size_t lines = 0;
    for (char ch : r.out) lines += ch == '\n';
    EXPECT_LE(lines, 60u) << "fifty error lines, a summary and what the game itself prints";
    EXPECT_NE(r.out.find("error: " + (dir / "script.txt").string() + ":50: a line starts with a frame number\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("error: " + (dir / "script.txt").string() + ": ... and 99950 more errors\n"),
              std::string::npos)
        << r.out;
}

TEST_F(HostileRun, AWidgetThatIsNotShownIsAnErrorNamingIt)
{
    // One canvas shown, one disabled; a button inactive itself, one under an inactive panel.
    const std::string button = R"("rect": {"sizeDelta": [100, 50]}, "components": [{"class": "Image"}, {"class": "Button"}])";
    const std::string scene = (dir / "widgets.json").string();
    // The button text is a bare list of keys without outer braces, because it is spliced into each
    // widget's object after the name or the active flag.
    std::ofstream(scene) << R"({"objects": [{"name": "EventSystem", "components": [{"class": "EventSystem"}]},
        {"name": "Canvas", "rect": {}, "components": [{"class": "Canvas"}], "children": [
            {"name": "Shown", )" + button + R"(},
            {"name": "Off", "active": false, )" + button + R"(},
            {"name": "Panel", "active": false, "rect": {}, "children": [{"name": "InOff", )" + button + R"(}]}]},
        {"name": "Hidden canvas", "rect": {}, "components": [{"class": "Canvas", "enabled": false}], "children": [
            {"name": "Hidden", )" + button + R"(}]}]})";
    const GameRun r = run(script("0 click Off\n1 press InOff\n2 release InOff\n3 drag Hidden 10 0 5\n"
                                 "4 press Shown\n6 release Shown\n20 quit\n"),
                          {"--scene", scene});
    EXPECT_EQ(r.code, 0);
    const char* expected[] = {
        "error: line 1: the widget 'Off' is not shown (it or a parent is inactive or hidden)\n",
        "error: line 2: the widget 'InOff' is not shown (it or a parent is inactive or hidden)\n",
        "error: line 3: 'InOff' was not pressed\n",
        "error: line 4: the widget 'Hidden' is not shown (it or a parent is inactive or hidden)\n",
    };
    for (const char* e : expected) EXPECT_NE(r.out.find(e), std::string::npos) << e << r.out;
    // Errors put the widget's name in quotes, so finding no quoted 'Shown' means neither its press
    // nor its release was refused.
    EXPECT_EQ(r.out.find("'Shown'"), std::string::npos) << "a shown widget takes its press and release";

    // The garage shows one car's buttons at a time: the sixth car's Buy is not shown with car 1.
    // (From the second frame: the browser picks the car it shows in the first.)
    const GameRun garage = run(script("2 click Buy6\n5 quit\n"), {"--scene", "1"});
    EXPECT_NE(garage.out.find("error: line 1: the widget 'Buy6' is not shown"), std::string::npos) << garage.out;
}

// The last object's name holds control characters. U+009B is the two bytes C2 9B in UTF-8, so the
// script has to give those bytes to find the object, and probe prints each as an escape instead of
// sending a control sequence to the terminal.
TEST_F(HostileRun, ProbeEscapesTheNameAndGivesTheSoundState)
{
    const std::string hum = R"("class": "AudioSource", "clip": "sounds/engine_hum.wav", "loop": true)";
    const std::string scene = (dir / "sounds.json").string();
    std::ofstream(scene) << R"({"objects": [
        {"name": "Hum", "components": [{)" + hum + R"(}]},
        {"name": "Quiet", "components": [{)" + hum + R"(, "mute": true}]},
        {"name": "Idle", "components": [{)" + hum + R"(, "playOnAwake": false}]},
        {"name": "Plain"},
        {"name": "A\u001b[2J\u009b1m"}]})";
    // The literal is split after \x9b because a hex escape takes in every hex digit that follows,
    // and the 1 would otherwise become part of it.
    const GameRun r = run(script("2 probe Hum\n2 probe Quiet\n2 probe Idle\n2 probe Plain\n"
                                 "2 probe A\x1b[2J\xc2\x9b" "1m\n3 quit\n"),
                          {"--scene", scene});
    EXPECT_EQ(r.code, 0);
    // Hum does not mention playOnAwake and still plays, so only Idle, which turns it off, is
    // stopped. Plain has no AudioSource and so no sound field; the newline ending its expected
    // text makes an unwanted field fail the match.
    const char* expected[] = {
        "probe Hum active=1 x=0.000 y=0.000 z=0.000 sound=playing\n",
        "probe Quiet active=1 x=0.000 y=0.000 z=0.000 sound=muted\n",
        "probe Idle active=1 x=0.000 y=0.000 z=0.000 sound=stopped\n",
        "probe Plain active=1 x=0.000 y=0.000 z=0.000\n",
        "probe A\\x1B[2J\\xC2\\x9B1m active=1 x=0.000 y=0.000 z=0.000\n",
    };
    for (const char* e : expected) EXPECT_NE(r.out.find(e), std::string::npos) << e << r.out;
}
