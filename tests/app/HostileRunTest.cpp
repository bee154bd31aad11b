// The headless runner given hostile scripts and paths: an error line and the
// run goes on, or a clear refusal, never a hang or runaway memory.
#include "engine/core/Log.h"
#include "tests/app/HeadlessGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using test::GameRun;

// Gives each test a folder of its own under the system temp path. The process id in the name keeps
// test processes that run at the same time from sharing scripts or preferences. A test writes a
// script with script(), passes the path to run(), then checks the exit code, the two output
// streams or the log in the GameRun.
class HostileRun : public ::testing::Test {
protected:
    HostileRun() : dir(fs::temp_directory_path() / ("clearance-hostile-run-" + std::to_string(::getpid())))
    {
        fs::create_directories(dir);
    }
    ~HostileRun() override
    {
        // The error_code overload reports failure without throwing; an exception leaving a
        // destructor would end the whole test process.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Writes to the same file name each time, so a second call in one test replaces the first
    // script; run the first before making the next.
    std::string script(const std::string& text)
    {
        const std::string p = (dir / "script.txt").string();
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is handed out.
        std::ofstream(p) << text;
        return p;
    }
    GameRun run(const std::string& input, std::vector<std::string> extra = {})
    {
        // Preferences go into the test's folder, so a run cannot touch the user's own, and they
        // are removed with it.
        return test::runHeadless(input, (dir / "prefs.json").string(), 300, extra);
    }
    static bool logHas(const GameRun& r, const std::string& fragment)
    {
        // Matches a fragment inside any one log line; text spread over two lines is not found.
        for (const auto& l : r.log)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
};

} // namespace

TEST_F(HostileRun, APressInTheFirstFrameReachesAWiredCar)
{
    const GameRun r = run(script("0 press Pedal\n10 release Pedal\n11 quit\n"));
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(logHas(r, "Fault")) << "the car's first frame wired its wheels before the press";
    EXPECT_EQ(r.out.find("error"), std::string::npos) << r.out;
}

TEST_F(HostileRun, ALongDragCostsNothingUpFront)
{
    // Ten thousand times the run: steps are made as frames come.
    const GameRun r = run(script("5 drag Wheel -200 0 100000\n100 probe g206\n101 quit\n"));
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("probe g206"), std::string::npos) << r.out;
    // Here the step count is past the limit, so the line is refused with its file and line number
    // instead of being started.
    const GameRun huge = run(script("5 drag Wheel 0 0 2000000000\n6 quit\n"));
    EXPECT_NE(huge.out.find("script.txt:1: a drag lasts 1 to 100000 frames"), std::string::npos) << huge.out;
}

TEST_F(HostileRun, AClickOnAPressedWidgetIsAnErrorAndChangesNothing)
{
    // Brake is held from frame 0 to 20, so the click at 5 and the drag at 6 both land on a pressed
    // widget. Had either one let go of it, the release at frame 20 would report that it was not
    // pressed.
    const GameRun r = run(script("0 press Brake\n5 click Brake\n6 drag Brake 10 0 5\n20 release Brake\n21 quit\n"));
    // Errors in script commands are printed to the output and leave the exit code at 0.
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("error: line 2: 'Brake' is pressed; release it before a click"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error: line 3: 'Brake' is pressed; release it before a drag"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("was not pressed"), std::string::npos) << "the press still stands for the release";
}

TEST_F(HostileRun, AnInputThatIsNotAFileIsRefused)
{
    const std::string fifo = (dir / "fifo").string();
    // Opening a FIFO for reading blocks until a writer appears, and none does here, so the kind of
    // file must be checked before a blocking open.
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
        // An unreadable script stops the run with code 2 and a message on the error stream, unlike
        // a bad line inside a script.
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find("cannot read the input script " + c.path + ": " + c.expected), std::string::npos) << r.err;
    }
}

TEST_F(HostileRun, AScreenshotInAHeadlessRunIsSaidToBeIgnored)
{
    const GameRun r = run(script("1 quit\n"), {"--screenshot", "1:" + (dir / "x.png").string()});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("--screenshot is ignored in a headless run"), std::string::npos) << r.err;
}

TEST_F(HostileRun, ScriptErrorLinesShowInvalidUtf8Escaped)
{
    // The bytes 0xFF and 0xFE never occur in valid UTF-8. One sits in a verb and the other in an
    // object name, so two separate error messages have to escape them.
    const GameRun r = run(script("0 jump\xff\n1 probe Car\xfe\n2 quit\n"));
    // The doubled backslash makes the test look for the four visible characters \xFF, not for the
    // raw byte.
    EXPECT_NE(r.out.find("unknown verb jump\\xFF"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("no object named 'Car\\xFE'"), std::string::npos) << r.out;
}
