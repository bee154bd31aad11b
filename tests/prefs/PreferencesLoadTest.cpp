/*
 * Checks what the preferences store does with the path it is told to open: good text loads without
 * a log line, bad text is moved to a numbered .bad- name, and a folder, FIFO or device stays where
 * it is. These tests share the one Preferences instance and give it paths in a temporary folder,
 * then judge it by the captured log, the values it returns and the files on disk. A saved file is
 * looked at only after save and then flush. The parser tests call PreferenceFile::parse on text
 * alone and need no file.
 */
#include "engine/prefs/Preferences.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/internal/PreferenceFile.h"
#include "tests/prefs/PrefsTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

#include <sys/stat.h>

namespace {

using eng::Log;
using eng::PreferenceFile;
using eng::Preferences;
using prefs_test::readFile;
using prefs_test::TempDir;
using prefs_test::writeFile;
namespace fs = std::filesystem;

class PreferencesLoadTest : public ::testing::Test {
protected:
    // Capture runs from the start of each test. A test that looks at the lines starts it again
    // right before the calls it is about, so that only their lines are counted.
    void SetUp() override { Log::startCapture(); }
    void TearDown() override { Log::stopCapture(); }

    TempDir dir;
    // Declared after dir and therefore destroyed before it.
    eng::Engine engine;
};

struct BadFile {
    const char* name;
    // A std::string rather than a C string, because the binary case begins with a zero byte and
    // has to be given with its length of 6.
    std::string text;
};

TEST_F(PreferencesLoadTest, ABadFileIsMovedAsideWithOneLineAndTheStoreStartsEmpty)
{
    // The number cases sit just outside what fits: 2147483648 is one above the largest 32-bit int,
    // -2147483649 one below the smallest, and 1e39 is beyond the largest float, about 3.4e38. The
    // last text passes the size limit because maxFileBytes letters stand inside a few more bytes
    // of JSON.
    const BadFile cases[] = {
        {"not JSON", "Coin=150"},
        {"empty", ""},
        {"cut short", R"({"int": {"Coin": 15)"},
        {"top level an array", "[1, 2]"},
        {"top level a number", "42"},
        {"unknown section", R"({"ints": {"Coin": 150}})"},
        {"section not an object", R"({"int": [150]})"},
        {"int given as text", R"({"int": {"Coin": "150"}})"},
        {"int with a fraction", R"({"int": {"Coin": 1.5}})"},
        {"int above the range", R"({"int": {"Coin": 2147483648}})"},
        {"int below the range", R"({"int": {"Coin": -2147483649}})"},
        {"float above the range", R"({"float": {"savePitch": 1e39}})"},
        {"float given as a flag", R"({"float": {"savePitch": true}})"},
        {"float given as other text", R"({"float": {"savePitch": "nan"}})"},
        {"string given as a number", R"({"string": {"Bonus24Time": 5}})"},
        {"key in two sections", R"({"int": {"Coin": 1}, "float": {"Coin": 1.0}})"},
        {"invalid UTF-8", "{\"string\": {\"A\": \"\xff\xfe\"}}"},
        {"binary", std::string("\0\x01\x02\xff\n\r", 6)},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
        {"too large", R"({"string": {"A": ")" + std::string(PreferenceFile::maxFileBytes, 'a') + "\"}}"},
    };
    int n = 0;
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // A new name per case, so the number behind .bad- is 1 each time.
        const std::string file = dir.file(fmt::format("case{}.json", n++));
        writeFile(file, c.text);
        Log::startCapture();
        Preferences::instance().open(file);
        const auto lines = Log::stopCapture();

        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(file + ".bad-1"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("default"), std::string::npos) << lines[0];
        // The line stays single and short even for the largest case, so it cannot quote the file's
        // content at length.
        EXPECT_EQ(lines[0].find('\n'), std::string::npos);
        EXPECT_LT(lines[0].size(), 400u);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(readFile(file + ".bad-1"), c.text) << "moved, not rewritten";
        // Some of the bad texts do hold a usable Coin, such as the one with the key in two
        // sections. Not even that part may be taken over.
        EXPECT_FALSE(Preferences::hasKey("Coin"));
        EXPECT_EQ(Preferences::getInt("Coin", 7), 7);

        // The next save starts a good file.
        Preferences::setInt("Coin", 1);
        Preferences::save();
        Preferences::instance().flush();
        EXPECT_EQ(PreferenceFile::read(file).status, PreferenceFile::ReadResult::Status::Loaded);
    }
}

TEST_F(PreferencesLoadTest, WhatIsNotARegularFileIsLeftAloneAndNothingIsSaved)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        // These checks use symlink_status, which looks at the path itself; plain status would
        // follow the link and report on the device behind it.
        std::function<bool(const std::string&)> stillThere;
    } cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directory(p); },
         [](const std::string& p) { return fs::is_directory(fs::symlink_status(p)); }},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         [](const std::string& p) { return fs::is_fifo(fs::symlink_status(p)); }},
        // A link, so that a mistake would move the link and never the device.
        {"a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
         [](const std::string& p) { return fs::is_symlink(fs::symlink_status(p)) && fs::is_character_file(p); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "a device" && !fs::is_character_file("/dev/null")) {
            std::fprintf(stderr, "skipped: /dev/null is not a device on this machine (something renamed it)\n");
            continue;
        }
        const std::string file = dir.file(fmt::format("prefs{}.json", n++));
        c.make(file);
        Log::startCapture();
        // Opening a FIFO to read normally blocks until a writer comes, so a store that opened the
        // path before looking at its type would hang here.
        Preferences::instance().open(file);
        Preferences::setInt("Coin", 5);
        Preferences::save();
        Preferences::instance().flush();
        const auto lines = Log::stopCapture();
        // One line covers both the open and the save after it: the save that cannot take place
        // adds no line of its own.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(file + " is not a regular file"), std::string::npos) << lines[0];
        EXPECT_TRUE(c.stillThere(file)) << "neither renamed nor replaced";
        EXPECT_FALSE(fs::exists(fs::symlink_status(file + ".bad-1")));
        EXPECT_EQ(Preferences::instance().filesWritten(), 0u);
        // The value set after open lives in memory, whether or not it can be saved.
        EXPECT_EQ(Preferences::getInt("Coin"), 5) << "the game still runs, from defaults";
    }
}

// A preferences file kept elsewhere behind a link (dot-files in a folder of
// their own) is saved where it lives: the link stays a link, the file it leads
// to gets the values, and no temporary file is left on either side.
TEST_F(PreferencesLoadTest, ALinkedFileIsSavedThroughTheLink)
{
    struct Case {
        const char* what;
        const char* target;            // the link's text, relative to the folder "links"
        const char* file;              // where the values must land, relative to dir
        bool before;                   // the file exists before the first save
        const char* hop = nullptr;     // a second link in the chain, relative to dir
    } cases[] = {
        {"relative link", "../dots/a.json", "dots/a.json", true},
        {"absolute link", "", "dots/b.json", true},
        {"chain of two links", "hop.json", "dots/c.json", true, "links/hop.json"},
        {"link to a file not made yet", "../dots/new/d.json", "dots/new/d.json", false},
    };
    fs::create_directories(dir.file("links"));
    fs::create_directories(dir.file("dots"));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string link = dir.file(fmt::format("links/prefs{}.json", n++));
        const std::string file = dir.file(c.file);
        // The old value shows that open read through the link; without a file, Old falls back to 0
        // below.
        if (c.before) writeFile(file, R"({"int": {"Old": 1}})");
        // An empty target stands for the absolute path, which is known only at run time because
        // the folder is a temporary one.
        const std::string text = std::string(c.target).empty() ? file : c.target;
        if (c.hop) {
            // Links are resolved from the folder they are in, so the chain goes from prefs2.json
            // to hop.json beside it, and from there up and into dots/c.json.
            fs::create_symlink("../" + std::string(c.file), dir.file(c.hop));
        }
        fs::create_symlink(text, link);

        Preferences::instance().open(link);
        EXPECT_EQ(Preferences::getInt("Old"), c.before ? 1 : 0);
        Preferences::setInt("Coin", 42);
        Preferences::save();
        Preferences::instance().flush();

        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "the link stays a link";
        // Comparing the link's text as well catches a link that was replaced by another one
        // leading to the same file.
        EXPECT_EQ(fs::read_symlink(link).string(), text);
        if (c.hop) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.file(c.hop))));
        }
        // In the last case not even the folder dots/new exists beforehand, so the save has to
        // create it along with the file.
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        const auto back = PreferenceFile::read(file);
        ASSERT_EQ(back.status, PreferenceFile::ReadResult::Status::Loaded) << back.problem;
        // The search text has a space after the colon, so it relies on the spaced form that small
        // files are written in.
        EXPECT_NE(readFile(file).find("\"Coin\": 42"), std::string::npos) << readFile(file);
        for (const auto& folder : {dir.file("links"), fs::path(file).parent_path().string()})
            for (const auto& entry : fs::directory_iterator(folder))
                EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

// What the store writes, it reads back: near the size limit the file is
// written compact, and past it not at all (the old file stays readable).
TEST_F(PreferencesLoadTest, TheWriterStaysWithinWhatTheReaderAccepts)
{
    const std::string file = dir.file("preferences.json");
    constexpr int smallEntries = 200;
    // Compact an entry takes 9 or 10 bytes, indented 15 or 16.
    const std::string big(PreferenceFile::maxFileBytes - 12 * smallEntries, 'a');
    // Big leaves 2400 bytes below the limit. The 200 small entries take about 2100 bytes compact
    // but about 3300 indented, so only the compact form fits.
    Preferences::instance().open(file);
    Preferences::setString("Big", big);
    for (int i = 0; i < smallEntries; ++i) Preferences::setInt(fmt::format("k{:03}", i), i);
    Preferences::save();
    Preferences::instance().flush();

    eng::PreferenceEntries entries{{"Big", big}};
    for (int i = 0; i < smallEntries; ++i) entries.emplace_back(fmt::format("k{:03}", i), i);
    const std::string written = readFile(file);
    // The first newline found is the last byte, so there is no other in the file.
    EXPECT_EQ(written.find('\n'), written.size() - 1) << "written compact, one line";
    const PreferenceFile::ReadResult back = PreferenceFile::read(file);
    ASSERT_EQ(back.status, PreferenceFile::ReadResult::Status::Loaded) << back.problem;
    // Only the number of entries is compared, 201 on both sides; their order and values are not.
    EXPECT_EQ(back.entries.size(), entries.size());

    // One more entry passes the limit even compact: not written, said once.
    Log::startCapture();
    // Less than 400 bytes of room are left, so 4096 more cannot fit in either form.
    Preferences::setString("Bigger", std::string(4096, 'b'));
    Preferences::save();
    Preferences::instance().flush();
    // A second change and save while the store is still too large: it is refused again, but the
    // log must hold one line for both.
    Preferences::setInt("k000", 7);
    Preferences::save();
    Preferences::instance().flush();
    const auto lines = Log::stopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not saved to " + file), std::string::npos) << lines[0];
    EXPECT_EQ(PreferenceFile::read(file).status, PreferenceFile::ReadResult::Status::Loaded) << "the last good file";
    EXPECT_EQ(Preferences::instance().filesWritten(), 1u);
}

TEST_F(PreferencesLoadTest, MovingAsideNeverReplacesAnEarlierBadFile)
{
    const std::string file = dir.file("preferences.json");
    writeFile(file + ".bad-1", "first");
    // With .bad-1 taken, the two bad files must go to the next free numbers. The counter i is both
    // the expected number and part of the text, so a mix-up would show.
    for (int i = 2; i <= 3; ++i) {
        writeFile(file, fmt::format("broken {}", i));
        Preferences::instance().open(file);
        EXPECT_EQ(readFile(fmt::format("{}.bad-{}", file, i)), fmt::format("broken {}", i));
    }
    EXPECT_EQ(readFile(file + ".bad-1"), "first");
}

TEST_F(PreferencesLoadTest, AcceptedFormsLoadWithoutALogLine)
{
    struct Good {
        const char* text;
        const char* key;
        // Called only after the file has been opened, since it asks the shared store for the
        // values.
        std::function<bool()> holds;
    } cases[] = {
        {"{}", "Coin", [] { return !Preferences::hasKey("Coin"); }},
        {R"({"int": {}})", "Coin", [] { return !Preferences::hasKey("Coin"); }},
        {"\n { \"int\" :\t{ \"Coin\" : -5 } }\n", "Coin", [] { return Preferences::getInt("Coin") == -5; }},
        {R"({"float": {"savePitch": 40}})", "savePitch",
         [] { return Preferences::getFloat("savePitch") == 40.0f; }},
        {R"({"float": {"x": 1e-50}})", "x", [] { return Preferences::getFloat("x", 1.0f) == 0.0f; }},
        {R"({"float": {"x": "NaN"}})", "x", [] { return std::isnan(Preferences::getFloat("x")); }},
        {R"({"float": {"x": "-Infinity"}})", "x",
         [] { return std::isinf(Preferences::getFloat("x")) && Preferences::getFloat("x") < 0; }},
        {R"({"string": {"Bonus24Time": "t"}, "int": {"LVL": 4}})", "LVL",
         [] { return Preferences::getInt("LVL") == 4 && Preferences::getString("Bonus24Time") == "t"; }},
        {R"({"string": {"A": "\u00e9\ud83d\ude00"}})", "A",
         [] { return Preferences::getString("A") == "\xc3\xa9\xf0\x9f\x98\x80"; }},
    };
    int n = 0;
    for (const Good& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string file = dir.file(fmt::format("good{}.json", n++));
        writeFile(file, c.text);
        Log::startCapture();
        Preferences::instance().open(file);
        EXPECT_TRUE(Log::stopCapture().empty());
        EXPECT_TRUE(c.holds());
        EXPECT_FALSE(fs::exists(file + ".bad-1"));
    }
}

TEST_F(PreferencesLoadTest, LeftoverTempFilesOfDeadWritersAreRemoved)
{
    const std::string file = dir.file("preferences.json");
    const pid_t dead = prefs_test::spawnChild({});
    // Once the child has been waited for, its process is gone, and dead is a genuine id that
    // belongs to no running writer.
    prefs_test::waitChild(dead);
    const std::string stale = file + ".tmp-" + std::to_string(dead);
    const std::string mine = file + ".tmp-" + std::to_string(::getpid());
    // This suffix is no process id, so the file cannot be taken for a writer's leftover and must
    // stay.
    const std::string other = file + ".tmp-notes";
    for (const auto& f : {stale, mine, other}) writeFile(f, "x");

    Preferences::instance().open(file);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(mine)) << "a live writer's file stays";
    EXPECT_TRUE(fs::exists(other));
}

// What the log line says about a bad file: a file that is not JSON is reported
// as such even when a wrong shape comes first; nesting past 256 levels is
// refused as soon as it is met, however long the file goes on.
TEST(PreferenceFileParse, NamesTheFaultOfABadFile)
{
    // Brackets up to the size limit and none closed: the depth has to be noticed at the 257th,
    // without going deeper for the rest.
    const std::string megs(PreferenceFile::maxFileBytes, '[');
    // The limit is tested from both sides: 256 nested arrays are read to the end and refused only
    // for their shape, while one more is refused for its depth.
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"wrong shape, then broken", R"({"int": {"Coin": "x"}, )", "not valid JSON"},
        {"wrong shape, then whole", R"({"int": {"Coin": "x"}, "float": {}})", "\"int\".\"Coin\" is not a whole number"},
        {"an entry that is an object", R"({"int": {"Coin": {"a": 1}}})", "\"int\".\"Coin\" is not a whole number"},
        {"a string entry that is an array", R"({"string": {"S": ["a"]}})", "\"string\".\"S\" is not a string"},
        {"a section that is a number", R"({"float": 3})", "section \"float\" is not an object"},
        {"256 levels, then a wrong shape", std::string(256, '[') + std::string(256, ']'), "top level is not an object"},
        {"257 levels", std::string(257, '[') + std::string(257, ']'), "nest deeper than 256 levels"},
        {"deep inside an entry", R"({"int": {"Coin": )" + std::string(300, '[') , "nest deeper than 256 levels"},
        {"16 MiB of brackets", megs, "nest deeper than 256 levels"},
        {"objects nested deep", [] {
             std::string t;
             // None of the 1000 objects is closed, so the text is also broken JSON, but the depth
             // is passed long before the end and must be what is reported.
             for (int i = 0; i < 1000; ++i) t += R"({"a": )";
             return t;
         }(), "nest deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = PreferenceFile::parse(c.text);
        EXPECT_EQ(r.status, PreferenceFile::ReadResult::Status::Bad);
        EXPECT_NE(r.problem.find(c.says), std::string::npos) << r.problem;
    }
}

// A key given twice in one section keeps its last value, as JSON objects do;
// the same key in two sections is refused whichever comes first.
TEST(PreferenceFileParse, RepeatedKeys)
{
    auto good = PreferenceFile::parse(R"({"int": {"A": 1, "B": 2, "A": 3}, "string": {"C": "x"}})");
    ASSERT_EQ(good.status, PreferenceFile::ReadResult::Status::Loaded) << good.problem;
    // Three and not four: the repeated A counts once, beside B and C.
    ASSERT_EQ(good.entries.size(), 3u);
    for (const auto& [key, value] : good.entries) {
        // Looked up by key, so the test does not depend on the order of the entries.
        if (key == "A") {
            EXPECT_EQ(std::get<std::int32_t>(value), 3);
        }
    }
    for (const char* text : {R"({"int": {"A": 1}, "string": {"B": "x", "A": "y"}})",
                             R"({"string": {"A": "y"}, "float": {"A": 1.0}})"}) {
        SCOPED_TRACE(text);
        const auto r = PreferenceFile::parse(text);
        EXPECT_EQ(r.status, PreferenceFile::ReadResult::Status::Bad);
        EXPECT_NE(r.problem.find("\"A\" appears in more than one section"), std::string::npos) << r.problem;
    }
}

// Mangled versions of a good file never crash the reader.
TEST(PreferenceFileParse, SurvivesMangledText)
{
    const std::string good =
        R"({"int": {"Coin": 150, "LVL": 3}, "float": {"savePitch": 40.0, "x": "NaN"}, "string": {"Bonus24Time": "1/1/2027 7:35:00 AM"}})";
    // The seed is fixed and the standard defines what mt19937 produces, so a failing text turns up
    // again at the same i.
    std::mt19937 rng(12345);
    const char alphabet[] = "{}[]\":,.-+eE0123456789 \\u\x80\xff\0tnfalsrNaI";
    int loaded = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = good;
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % text.size();
            // sizeof counts the zero byte in the middle of the alphabet, where strlen would stop;
            // the 1 taken off is the terminating zero.
            const char c = alphabet[rng() % (sizeof alphabet - 1)];
            switch (rng() % 3) {
            case 0: text[at] = c; break;
            case 1: text.insert(text.begin() + long(at), c); break;
            // erase stops at the end of the text by itself, so a count of up to 8 may reach past
            // it.
            default: text.erase(at, 1 + rng() % 8); break;
            }
            // The next edit takes rng() modulo the text's size, which would divide by zero if the
            // text were empty.
            if (text.empty()) text.push_back('{');
        }
        // Two outcomes are accepted: the text loads, or it is refused with a problem that says
        // why.
        const auto r = PreferenceFile::parse(text);
        if (r.status == PreferenceFile::ReadResult::Status::Loaded)
            ++loaded;
        else
            EXPECT_FALSE(r.problem.empty());
    }
    EXPECT_GT(loaded, 0) << "some mangled files are still valid";
}

} // namespace
