/*
 * Runs the preferences store against a second process: a child helper writes the file, and this
 * process reads it back through Preferences or directly through PreferenceFile. One test checks
 * that values cross over bit for bit. The other kills a saving child up to forty times and checks
 * after each kill that the file holds one complete save, no older than the last one seen. The
 * processes share only the file, so each child is waited for before its result is judged.
 */
#include "engine/prefs/Preferences.h"

#include "engine/core/Engine.h"
#include "engine/prefs/internal/PreferenceFile.h"
#include "tests/prefs/PrefsTestSupport.h"
#include "tests/prefs/SampleValues.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include <signal.h>

namespace {

using eng::PreferenceFile;
using eng::Preferences;
using prefs_test::TempDir;
namespace fs = std::filesystem;

// Compares bit patterns because == would call 0.0f and -0.0f equal and a NaN unequal to itself.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(PreferencesProcess, ValuesSavedByAnotherProcessReadBackExactly)
{
    TempDir dir;
    const std::string file = dir.file("preferences.json");
    ASSERT_EQ(prefs_test::waitChild(prefs_test::spawnChild({"write", file})), 0);

    eng::Engine engine;
    Preferences::instance().open(file);
    for (const auto& [k, v] : prefs_test::sampleInts) EXPECT_EQ(Preferences::getInt(k, 1), v) << k;
    for (const auto& [k, v] : prefs_test::sampleFloats)
        EXPECT_TRUE(sameBits(Preferences::getFloat(k, 1.0f), v)) << k;
    for (const auto& [k, v] : prefs_test::sampleStrings) EXPECT_EQ(Preferences::getString(k, "?"), v) << k;
}

// The file as the store would load it, checked to come from one single save.
std::int32_t checkWholeFile(const std::string& file)
{
    const auto r = PreferenceFile::read(file);
    EXPECT_EQ(r.status, PreferenceFile::ReadResult::Status::Loaded) << r.problem;
    std::int32_t counter = -1;
    std::string pad;
    std::vector<std::pair<int, float>> floats;
    for (const auto& [key, value] : r.entries) {
        if (key == "counter") counter = std::get<std::int32_t>(value);
        if (key == "pad") pad = std::get<std::string>(value);
        // An 'f' key must be followed by a number, since std::stoi throws otherwise; "f12" yields
        // 12.
        if (key[0] == 'f') floats.emplace_back(std::stoi(key.substr(1)), std::get<float>(value));
    }
    EXPECT_EQ(pad, prefs_test::padFor(counter));
    EXPECT_EQ(floats.size(), std::size_t(prefs_test::loopFloats));
    // Every float depends on the counter, so a mix of two saves shows up: with counter 3, f2 must
    // be 4.0, while a leftover from counter 2 would be 3.0.
    for (const auto& [k, f] : floats) EXPECT_EQ(f, float(counter) + 0.5f * float(k)) << "f" << k;
    return counter;
}

// The counter of the file as it stands, or -1 when it cannot be read.
std::int32_t savedCounter(const std::string& file)
{
    const auto r = PreferenceFile::read(file);
    for (const auto& [key, value] : r.entries)
        if (key == "counter") return std::get<std::int32_t>(value);
    return -1;
}

TEST(PreferencesProcess, AProcessKilledWhileSavingLeavesAWholeFile)
{
    TempDir dir;
    const std::string file = dir.file("preferences.json");
    {
        // Start from a whole file so that every kill has one to leave behind.
        eng::Engine engine;
        Preferences::instance().open(file);
        Preferences::setInt("counter", 0);
        Preferences::setString("pad", prefs_test::padFor(0));
        for (int k = 0; k < prefs_test::loopFloats; ++k)
            Preferences::setFloat(prefs_test::floatKey(k), 0.5f * float(k));
        Preferences::save();
    }

    std::mt19937 rng(20270101);
    std::int32_t last = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = prefs_test::spawnChild({"loop", file});
        // A loaded machine may start the child late: kill only once it is saving.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The seed file holds counter 0 and last starts at 0, so round one waits for 1 or more. An
        // unreadable file gives -1 and keeps the loop waiting too.
        while (savedCounter(file) <= last &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The delay is 0 to 19999 microseconds, so kills land at different points of a save; the
        // constant seed repeats the same delays on each run.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        // Reaping the child first means it can no longer write while the file is checked. A result
        // of -SIGKILL also proves that it had not exited by itself.
        ASSERT_EQ(prefs_test::waitChild(child), -SIGKILL);

        const std::int32_t counter = checkWholeFile(file);
        EXPECT_GE(counter, last) << "an older state came back";
        last = counter;
        if (HasFailure()) break;
    }
    EXPECT_GT(last, 0) << "the children never saved";

    // The next run finds a good file and clears the dead writers' temp files.
    eng::Engine engine;
    Preferences::instance().open(file);
    EXPECT_EQ(Preferences::getInt("counter"), last);
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), "preferences.json") << "left behind: " << e.path();
}

} // namespace
