/*
 * Feeds literal argument arrays and script text to the command line and input script parsers and
 * checks what comes back. The two report failure differently: CommandLine::parse gives a false
 * result and a message in err, while InputScript::parse returns a script whose good commands stand
 * beside a list of errors. No script file is opened here, so "s.txt" is only the name expected at
 * the front of error lines.
 */
#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"

#include <gtest/gtest.h>

using eng::CommandLine;
using eng::InputScript;

TEST(CommandLine, ParsesEveryOption)
{
    const char* argv[] = {"clearance", "--headless", "--frames", "120", "--fps", "30", "--seed", "7",
                          "--data", "d", "--scene", "2", "--prefs", "p.json", "--log", "l.txt", "--input",
                          "s.txt", "--screenshot", "10:a.png", "--screenshot", "20:b.png", "--size", "800x600",
                          "--debug-lines", "--ads-delay", "0.5", "--ads-fill", "0.25"};
    std::string err;
    auto c = CommandLine::parse(int(std::size(argv)), argv, err);
    // A fatal check, because the lines below dereference c; on failure err is printed to say which
    // option was refused.
    ASSERT_TRUE(c) << err;
    EXPECT_TRUE(c->headless);
    EXPECT_EQ(c->frames, 120);
    EXPECT_FLOAT_EQ(c->fps, 30.0f);
    EXPECT_EQ(c->seed, 7u);
    EXPECT_EQ(c->scene, "2");
    ASSERT_EQ(c->screenshots.size(), 2u);
    // Repeated --screenshot options add up in the order given, and "20:b.png" splits at the colon
    // into frame 20 and path "b.png".
    EXPECT_EQ(c->screenshots[1].first, 20);
    EXPECT_EQ(c->screenshots[1].second, "b.png");
    EXPECT_EQ(c->width, 800);
    EXPECT_EQ(c->height, 600);
    EXPECT_TRUE(c->debugLines);
    EXPECT_FLOAT_EQ(*c->adsFill, 0.25f);
}

TEST(CommandLine, RejectsBadValuesNamingTheOption)
{
    // Each row puts the option under test at index 1, which the loop relies on for its trace and
    // its message check. "--scene" stands last with no value after it. "1e-45" is above zero, so a
    // plain "greater than 0" test would let it through.
    const std::vector<std::vector<const char*>> bad = {
        {"clearance", "--frames", "many"}, {"clearance", "--fps", "0"}, {"clearance", "--size", "10x10"},
        {"clearance", "--screenshot", "abc.png"}, {"clearance", "--ads-fill", "2"}, {"clearance", "--bogus"},
        {"clearance", "--scene"},
        // Not numbers, or past any sensible range: NaN would pass a range check unseen.
        {"clearance", "--fps", "nan"}, {"clearance", "--fps", "inf"}, {"clearance", "--fps", "-inf"},
        {"clearance", "--fps", "1e-45"}, {"clearance", "--fps", "5000"}, {"clearance", "--fps", "60x"},
        {"clearance", "--ads-fill", "nan"}, {"clearance", "--ads-delay", "nan"}, {"clearance", "--ads-delay", "inf"},
        {"clearance", "--ads-delay", "-1"}, {"clearance", "--size", "100000x100000"},
        {"clearance", "--screenshot", "-1:x.png"}};  // frames start at 0
    for (const auto& argv : bad) {
        SCOPED_TRACE(argv[1]);
        std::string err;
        EXPECT_FALSE(CommandLine::parse(int(argv.size()), argv.data(), err));
        // The message has to contain the option as typed, such as "--fps", so a user can tell
        // which argument to correct.
        EXPECT_NE(err.find(argv[1]), std::string::npos) << err;
    }
}

TEST(InputScript, ParsesVerbsAndNamesWithSpaces)
{
    // Seven lines give six commands, since the "#" line is skipped. The probe at frame 10 is
    // written after frame 140 on purpose, to show that the result is sorted and not left in file
    // order.
    const auto s = InputScript::parse(R"(# comment
0 touch down 0 640 360
30 press Level 1
130 drag Wheel Left -200 0 20
140 key down Space
10 probe Car206
600 quit
)",
                                      "s.txt");
    EXPECT_TRUE(s.errors.empty());
    ASSERT_EQ(s.commands.size(), 6u);
    EXPECT_EQ(s.commands[1].verb, "probe") << "ordered by frame";
    EXPECT_EQ(s.commands[2].name, "Level 1");
    // A drag ends in three numbers, so the name is what lies between the verb and them: "Wheel
    // Left", then x -200, y 0 and 20 steps.
    EXPECT_EQ(s.commands[3].name, "Wheel Left");
    EXPECT_FLOAT_EQ(s.commands[3].x, -200.0f);
    EXPECT_EQ(s.commands[3].steps, 20);
    EXPECT_EQ(s.commands[0].finger, 0);
}

TEST(InputScript, ReportsBadLinesAndKeepsTheRest)
{
    const auto s = InputScript::parse("x press A\n5 jump\n6 touch sideways 0 1 2\n7 key down\n8 quit\n", "s.txt");
    ASSERT_EQ(s.errors.size(), 4u);
    EXPECT_NE(s.errors[0].find("s.txt:1:"), std::string::npos);
    EXPECT_NE(s.errors[1].find("unknown verb jump"), std::string::npos);
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].verb, "quit");
}

TEST(InputScript, BadLinesPastTheCapAreCountedNotKept)
{
    std::string text;
    // One bad line more than the cap would add a summary; this many also shows that the error list
    // does not grow with the input.
    for (int i = 0; i < 100000; ++i) text += "x\n";
    text += "5 quit\n";
    const auto s = InputScript::parse(text, "s.txt");
    ASSERT_EQ(s.errors.size(), InputScript::maxErrorLines + 1);
    EXPECT_EQ(s.errors[49], "s.txt:50: a line starts with a frame number");
    // 100000 bad lines less the 50 kept leaves 99950 for the summary, which takes the one extra
    // slot after the cap.
    EXPECT_EQ(s.errors[50], "s.txt: ... and 99950 more errors");
    ASSERT_EQ(s.commands.size(), 1u) << "the good lines after them still count";
    EXPECT_EQ(s.commands[0].line, 100001);
    std::string fifty;
    // Exactly at the cap, the edge where an off-by-one would add a summary of zero errors.
    for (int i = 0; i < 50; ++i) fifty += "x\n";
    const auto atCap = InputScript::parse(fifty, "s.txt");
    ASSERT_EQ(atCap.errors.size(), 50u) << "no summary line when nothing was left out";
    EXPECT_EQ(atCap.errors.back(), "s.txt:50: a line starts with a frame number");
}

TEST(InputScript, NumbersAreFiniteAndCountsBounded)
{
    // 1e39 is a valid double but past the largest float, about 3.4e38, so it would turn infinite
    // when narrowed. 2000000000 fits a 32-bit int and must fail on the step limit, while
    // 99999999999999 does not fit one at all.
    const char* lines[] = {
        "0 touch down 0 nan 360", "0 touch down 0 640 inf", "0 touch move 0 1e39 1",
        "0 drag Wheel nan 0 20",  "0 drag Wheel 0 -inf 20", "0 drag Wheel 0 0 2000000000",
        "0 drag Wheel 0 0 0",     "0 drag Wheel 0 0 99999999999999",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        // These lines have no newline at the end, so this also covers a last line that is cut off
        // by the end of the text.
        const auto s = InputScript::parse(line, "s.txt");
        EXPECT_TRUE(s.commands.empty());
        ASSERT_EQ(s.errors.size(), 1u);
        EXPECT_NE(s.errors[0].find("s.txt:1: "), std::string::npos) << s.errors[0];
    }
    // The upper limit itself is accepted, and so is exponent notation: -1.5e2 is -150.
    const auto ok = InputScript::parse("0 drag Wheel -1.5e2 0 100000\n", "s.txt");
    ASSERT_EQ(ok.commands.size(), 1u);
    EXPECT_EQ(ok.commands[0].steps, InputScript::maxDragFrames);
}
