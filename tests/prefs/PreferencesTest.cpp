/*
 * Tests the Preferences store inside one process: typed reads and writes, what reaches the JSON
 * file and when, behaviour while the file cannot be written, and the choice of default path. Most
 * tests use a fixture that opens the store on a file in a scratch folder and imitates the next run
 * by replacing the Engine. Setting a value changes only memory, save() requests a write and
 * flush() waits for it, so a test looks at the file only after that sequence. Outcomes are read
 * from the file, the filesWritten() counter and captured log lines.
 */
#include "engine/prefs/Preferences.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/prefs/PrefsTestSupport.h"
#include "tests/prefs/SampleValues.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include <sys/stat.h>

namespace {

using eng::Log;
using eng::Preferences;
using prefs_test::readFile;
using prefs_test::TempDir;
namespace fs = std::filesystem;

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Counts matching lines, not matches: a line that holds the fragment twice adds one.
std::size_t capturedCount(std::string_view fragment)
{
    std::size_t n = 0;
    for (const auto& line : Log::captured())
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

// Environment variables set for one test and restored after it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The value is copied because the pointer from getenv may stop being valid once setenv
        // changes the variable. The optional keeps a variable that was unset apart from one that
        // was set but empty.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Member order matters: file is built from dir, so dir comes first, and engine comes last so that
// it is destroyed before the scratch folder.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override { Log::stopCapture(); }

    void start()
    {
        // The Engine is created before the store is opened; emplace would also destroy an Engine
        // still held.
        engine.emplace();
        Preferences::instance().open(file);
    }
    // A new Engine reading the file, as the next run of the game would.
    void restart()
    {
        // Flushing waits only for saves already requested. Values set without a save are dropped
        // here, and a test below relies on that.
        Preferences::instance().flush();
        engine.reset();
        start();
    }
    void saveAndWait()
    {
        Preferences::save();
        Preferences::instance().flush();
    }
    nlohmann::json fileJson() const { return nlohmann::json::parse(readFile(file)); }

    TempDir dir;
    std::string file = dir.file("preferences.json");
    std::optional<eng::Engine> engine;
};

TEST_F(PreferencesTest, MissingKeysReadAsTheCallersDefault)
{
    EXPECT_FALSE(Preferences::hasKey("Coin"));
    EXPECT_EQ(Preferences::getInt("Coin"), 0);
    EXPECT_EQ(Preferences::getInt("Coin", -1), -1);
    EXPECT_EQ(Preferences::getFloat("savePitch"), 0.0f);
    EXPECT_EQ(Preferences::getFloat("savePitch", 40.0f), 40.0f);
    EXPECT_EQ(Preferences::getString("Bonus24Time"), "");
    EXPECT_EQ(Preferences::getString("Bonus24Time", "never"), "never");
    EXPECT_FALSE(Preferences::hasKey("Coin")) << "reading must not create the key";
}

TEST_F(PreferencesTest, AKeyHoldsOneTypeAtATime)
{
    // The enumerators index names, whose strings double as the section names in the file, so the
    // two lists must keep the same order.
    enum Type { Int, Float, String };
    const char* names[] = {"int", "float", "string"};
    auto set = [](Type t) {
        if (t == Int) Preferences::setInt("k", 7);
        if (t == Float) Preferences::setFloat("k", 2.5f);
        if (t == String) Preferences::setString("k", "s");
    };
    for (Type first : {Int, Float, String}) {
        for (Type second : {Int, Float, String}) {
            SCOPED_TRACE(std::string(names[first]) + " then " + names[second]);
            // Clears what the previous pair left; otherwise a value from an earlier round could
            // hide a failed set. The loops cover nine pairs, including the same type twice.
            Preferences::deleteAll();
            set(first);
            set(second);
            EXPECT_TRUE(Preferences::hasKey("k"));
            EXPECT_EQ(Preferences::getInt("k", -1), second == Int ? 7 : -1);
            EXPECT_EQ(Preferences::getFloat("k", -1.0f), second == Float ? 2.5f : -1.0f);
            EXPECT_EQ(Preferences::getString("k", "def"), second == String ? "s" : "def");

            saveAndWait();
            // Memory being right is not enough: the old type's section in the file must lose the
            // key as well, or a later load would find it twice.
            const nlohmann::json doc = fileJson();
            for (Type t : {Int, Float, String})
                EXPECT_EQ(doc[names[t]].contains("k"), t == second) << "section " << names[t];
        }
    }
}

TEST_F(PreferencesTest, DeleteAndPresenceSurviveARestart)
{
    Preferences::setInt("A", 1);
    Preferences::setString("B", "b");
    Preferences::setFloat("C", 3.0f);
    Preferences::deleteKey("A");
    // Deleting a key that was never set must be accepted and leave the others alone.
    Preferences::deleteKey("NeverSet");
    EXPECT_FALSE(Preferences::hasKey("A"));
    EXPECT_EQ(Preferences::getInt("A", -1), -1);
    EXPECT_TRUE(Preferences::hasKey("B"));
    saveAndWait();

    restart();
    EXPECT_FALSE(Preferences::hasKey("A"));
    EXPECT_EQ(Preferences::getString("B"), "b");
    EXPECT_EQ(Preferences::getFloat("C"), 3.0f);

    Preferences::deleteAll();
    EXPECT_FALSE(Preferences::hasKey("B"));
    saveAndWait();
    restart();
    EXPECT_FALSE(Preferences::hasKey("B"));
    EXPECT_FALSE(Preferences::hasKey("C"));
    // An emptied store still writes its three sections, each as an empty object.
    EXPECT_EQ(fileJson(), nlohmann::json::parse(R"({"int": {}, "float": {}, "string": {}})"));
}

TEST_F(PreferencesTest, ValuesReadBackExactlyInTheDocumentedForm)
{
    for (const auto& [k, v] : prefs_test::sampleInts) Preferences::setInt(k, v);
    for (const auto& [k, v] : prefs_test::sampleFloats) Preferences::setFloat(k, v);
    for (const auto& [k, v] : prefs_test::sampleStrings) Preferences::setString(k, v);
    saveAndWait();

    const std::string text = readFile(file);
    const nlohmann::json doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc["int"]["Coin"], 150);
    EXPECT_EQ(doc["float"]["savePitch"], 40.0);
    EXPECT_EQ(doc["string"]["Bonus24Time"], "1/1/2027 7:35:00 AM");
    // Shortest text that reads back as the same float, so a person can read it.
    EXPECT_NE(text.find("\"savePitch\": 40.0"), std::string::npos) << text;
    // 0.1f widened to double would print as 0.10000000149011612. The comma proves that the number
    // ends after 0.1, which also means Tenth must not be the last key in its section.
    EXPECT_NE(text.find("\"Tenth\": 0.1,"), std::string::npos) << text;
    // JSON has no number for NaN or infinity, so these are stored as strings inside the float
    // section and must turn back into floats on load.
    EXPECT_EQ(doc["float"]["NaN"], "NaN");
    EXPECT_EQ(doc["float"]["NegInf"], "-Infinity");

    restart();
    for (const auto& [k, v] : prefs_test::sampleInts) EXPECT_EQ(Preferences::getInt(k, 1), v) << k;
    for (const auto& [k, v] : prefs_test::sampleFloats)
        EXPECT_TRUE(sameBits(Preferences::getFloat(k, 1.0f), v)) << k << " read " << Preferences::getFloat(k);
    for (const auto& [k, v] : prefs_test::sampleStrings) EXPECT_EQ(Preferences::getString(k, "?"), v) << k;
}

TEST_F(PreferencesTest, AWriteWithoutASaveReachesTheFileWithTheNextSave)
{
    Preferences::setInt("PageLevel", 3);
    // With no save requested, flush has nothing to wait for and must not write by itself.
    Preferences::instance().flush();
    EXPECT_FALSE(fs::exists(file)) << "only a save writes the file";

    Preferences::setInt("Coin", 150);
    saveAndWait();
    EXPECT_EQ(fileJson()["int"]["PageLevel"], 3);
    EXPECT_EQ(fileJson()["int"]["Coin"], 150);

    // Nothing is saved implicitly, not even when the engine goes away.
    Preferences::setInt("PageLevel", 4);
    // The 4 lives only in memory, so the reopened store reads the 3 from the last save.
    restart();
    EXPECT_EQ(Preferences::getInt("PageLevel"), 3);
}

TEST_F(PreferencesTest, ASaveWithNothingChangedWritesNothing)
{
    Preferences& prefs = Preferences::instance();
    saveAndWait();
    // Saving is skipped when nothing has changed, so the store does not even create an empty file.
    EXPECT_FALSE(fs::exists(file)) << "a fresh store has nothing to save";
    EXPECT_EQ(prefs.filesWritten(), 0u);

    Preferences::setInt("Coin", 150);
    Preferences::setFloat("savePitch", 40.0f);
    Preferences::setString("Bonus24Time", "t");
    saveAndWait();
    ASSERT_EQ(prefs.filesWritten(), 1u);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    // Re-storing equal values, deleting what is not there, saving every frame.
    for (int frame = 0; frame < 100; ++frame) {
        Preferences::setInt("Coin", 150);
        Preferences::setFloat("savePitch", 40.0f);
        Preferences::setString("Bonus24Time", "t");
        Preferences::deleteKey("NeverSet");
        Preferences::save();
        engine->runFrame(1.0f / 60.0f);
    }
    prefs.flush();
    EXPECT_EQ(prefs.filesWritten(), 1u);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // Checks the store's own counter against the file system: a replaced file would have another
    // inode, and one rewritten in place would have another modification time.
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    Preferences::setInt("Coin", 151);
    saveAndWait();
    EXPECT_EQ(prefs.filesWritten(), 2u);
    struct stat changed {};
    ASSERT_EQ(::stat(file.c_str(), &changed), 0);
    // A real change gives the path a new inode, so a save swaps in a new file instead of
    // overwriting the old one.
    EXPECT_NE(changed.st_ino, before.st_ino);
}

TEST_F(PreferencesTest, SavesInQuickSuccessionCoalesceAndTheNewestWins)
{
    constexpr int saves = 2000;
    for (int i = 0; i < saves; ++i) {
        Preferences::setInt("n", i);
        Preferences::save();
    }
    Preferences::instance().flush();
    EXPECT_EQ(fileJson()["int"]["n"], saves - 1);
    EXPECT_GE(Preferences::instance().filesWritten(), 1u);
    // The exact count depends on timing, so only the bounds are checked: at least one write, and
    // fewer than 2000, meaning that some saves were merged. The last value, 1999, must be the one
    // on disk.
    EXPECT_LT(Preferences::instance().filesWritten(), std::uint64_t(saves));
}

TEST(PreferencesInMemory, KeepsValuesAndNeverTouchesAFile)
{
    TempDir dir;
    // Points the default location at the empty scratch folder, so a stray write there would be
    // caught by the is_empty check.
    ScopedEnv xdg("XDG_DATA_HOME", dir.path().c_str());
    eng::Engine engine;
    Preferences::instance().openInMemory();
    Preferences::setInt("Coin", 150);
    Preferences::save();
    Preferences::instance().flush();
    EXPECT_EQ(Preferences::getInt("Coin"), 150);
    EXPECT_EQ(Preferences::instance().filesWritten(), 0u);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A folder that cannot be created: its parent is a regular file (this holds
// even for root, unlike permission bits).
class UnwritablePreferencesTest : public PreferencesTest {
protected:
    // Replaces the base SetUp instead of calling it, because file has to point below the blocker
    // before start() opens it. Capture begins after opening, so only later log lines are counted.
    void SetUp() override
    {
        prefs_test::writeFile(blocker, "not a folder");
        file = blocker + "/preferences.json";
        start();
        Log::startCapture();
    }
    // Swaps the regular file for a folder of the same name, after which the path below it can be
    // written.
    void unblock()
    {
        fs::remove(blocker);
        fs::create_directory(blocker);
    }
    // Retries come a second or more after a failure.
    bool waitForFirstFile()
    {
        // Five seconds leaves room for the first retry. The result is true only for exactly one
        // write, so a timeout with no write gives false.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Preferences::instance().filesWritten() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Preferences::instance().filesWritten() == 1;
    }
    std::string blocker = dir.file("blocker");
};

TEST_F(UnwritablePreferencesTest, LogsOnceKeepsTheDataAndSavesTheNewestOnceWritable)
{
    Preferences::setInt("Coin", 150);
    saveAndWait();
    for (int frame = 0; frame < 20; ++frame) {
        // A new value each round keeps the store changed, so all twenty saves have something to
        // write, yet the failure may be logged only once.
        Preferences::setInt("n", frame);
        saveAndWait();
        engine->runFrame(1.0f / 60.0f);
    }
    EXPECT_EQ(capturedCount("could not save"), 1u);
    EXPECT_EQ(capturedCount(blocker), 1u) << "the line names the place";
    EXPECT_EQ(Preferences::getInt("Coin"), 150);
    EXPECT_EQ(Preferences::instance().filesWritten(), 0u);

    unblock();
    Preferences::setInt("n", 99);
    Preferences::save();
    // Exactly one write must carry both the value from before the failures and the newest n, 99
    // and not 19.
    ASSERT_TRUE(waitForFirstFile());
    EXPECT_EQ(fileJson()["int"]["Coin"], 150);
    EXPECT_EQ(fileJson()["int"]["n"], 99);
    engine->runFrame(1.0f / 60.0f);
    EXPECT_EQ(capturedCount("again"), 1u);
    EXPECT_EQ(capturedCount("could not save"), 1u);
}

TEST_F(UnwritablePreferencesTest, RetriesWithoutAnotherSave)
{
    Preferences::setInt("Coin", 150);
    saveAndWait();
    ASSERT_EQ(capturedCount("could not save"), 1u);
    // No save follows the unblocking, so the write can come only from the store's own retry.
    unblock();
    ASSERT_TRUE(waitForFirstFile());
    EXPECT_EQ(fileJson()["int"]["Coin"], 150);
}

TEST_F(UnwritablePreferencesTest, QuitMakesALastAttempt)
{
    Preferences::setInt("Coin", 150);
    saveAndWait();
    unblock();
    engine->applicationQuit(); // well before the first retry is due
    EXPECT_EQ(fileJson()["int"]["Coin"], 150);
    EXPECT_EQ(capturedCount("are lost"), 0u);
}

TEST_F(UnwritablePreferencesTest, QuitSaysWhatIsLost)
{
    Preferences::setInt("Coin", 150);
    saveAndWait();
    // The blocker is still in place, so the last attempt at quit fails too and the loss is
    // reported. The count of 1 after both calls shows that the second quit does not repeat the
    // message.
    engine->applicationQuit();
    Preferences::instance().quit(); // a second quit is harmless
    EXPECT_EQ(capturedCount("are lost"), 1u);
}

TEST(PreferencesDefaultPath, FollowsXdgDataHomeThenHome)
{
    // A null xdg means the variable is unset. Unset, empty and relative values all fall back to
    // HOME; only the absolute path wins over it.
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/x/data", "/h", "/x/data/clearance/preferences.json"},
        {nullptr, "/h", "/h/.local/share/clearance/preferences.json"},
        {"", "/h", "/h/.local/share/clearance/preferences.json"},
        {"relative/data", "/h", "/h/.local/share/clearance/preferences.json"},
    };
    for (const Case& c : cases) {
        // The null check is needed because building a std::string from a null pointer is
        // undefined.
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Preferences::defaultPath(), c.expected);
    }
}

TEST(PreferencesDefaultPath, AStoreNeverOpenedUsesItAndCreatesTheFolders)
{
    TempDir dir;
    // The xdg folder does not exist yet, so the store has to create both it and clearance inside
    // it. The variable must be set before the store is first used, since no open call names a
    // path.
    ScopedEnv xdg("XDG_DATA_HOME", dir.file("xdg").c_str());
    eng::Engine engine;
    Preferences::setInt("Coin", 150);
    Preferences::save();
    Preferences::instance().flush();
    const std::string expected = dir.file("xdg/clearance/preferences.json");
    EXPECT_EQ(Preferences::instance().path(), expected);
    ASSERT_TRUE(fs::exists(expected));
    EXPECT_EQ(nlohmann::json::parse(readFile(expected))["int"]["Coin"], 150);
}

} // namespace
