// The preferences store on the per-frame path: the follow camera saves after
// every frame, so save() with nothing changed must cost next to nothing, and a
// save with changes must only snapshot on the main thread (the writer thread
// does the file work).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using eng::Preferences;

// An Engine whose store holds `keys` entries in a scratch file, roughly the
// game's mix: mostly small integer flags, some floats, a date string.
class Store {
public:
    explicit Store(int keys)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
        eng::Log::setStdout(false);
        engine_.emplace();
        Preferences::instance().open(dir_ + "/preferences.json");
        for (int i = 0; i < keys; ++i) {
            names_.push_back(key(i));
            if (i % 5 == 4)
                Preferences::setFloat(names_.back(), float(i));
            else
                Preferences::setInt(names_.back(), i);
        }
        Preferences::setString("Bonus24Time", "1/1/2027 7:35:00 AM");
        Preferences::save();
        Preferences::instance().flush();
    }
    ~Store()
    {
        Preferences::instance().flush();
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        eng::Log::setStdout(true);
    }
    const std::string& name(int i) const { return names_[std::size_t(i)]; }

private:
    static std::string key(int i)
    {
        std::string k = "BonusUsed_";
        k += std::to_string(i);
        return k;
    }
    std::string dir_ = "/tmp";
    std::optional<eng::Engine> engine_;
    std::vector<std::string> names_;
};

void BM_SaveNothingChanged(benchmark::State& state)
{
    Store store(int(state.range(0)));
    for (auto _ : state) Preferences::save();
}
BENCHMARK(BM_SaveNothingChanged)->Arg(250);

// Main-thread time of save() after 50 keys changed; the stores are changed
// outside the timed part.
void BM_SaveFiftyChanged(benchmark::State& state)
{
    const int keys = int(state.range(0));
    Store store(keys);
    std::int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 50; ++i) Preferences::setInt(store.name(i), round);
        const auto start = std::chrono::steady_clock::now();
        Preferences::save();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    Preferences::instance().flush();
    state.counters["files"] = double(Preferences::instance().filesWritten());
}
BENCHMARK(BM_SaveFiftyChanged)->Arg(50)->Arg(250)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The camera's frame: three floats stored and a save, the view moving.
void BM_CameraFrame(benchmark::State& state)
{
    Store store(250);
    float yaw = 0.0f;
    for (auto _ : state) {
        yaw += 0.25f;
        Preferences::setFloat("saveYawOffset", yaw);
        Preferences::setFloat("savePitch", 40.0f);
        Preferences::setFloat("saveDistance", 5.0f);
        Preferences::save();
    }
}
BENCHMARK(BM_CameraFrame)->Unit(benchmark::kMicrosecond);

// The camera's frame while the view stands still (most frames): the same
// three floats stored again and a save with nothing to do.
void BM_CameraFrameStill(benchmark::State& state)
{
    Store store(250);
    for (auto _ : state) {
        Preferences::setFloat("saveYawOffset", 12.5f);
        Preferences::setFloat("savePitch", 40.0f);
        Preferences::setFloat("saveDistance", 5.0f);
        Preferences::save();
    }
    state.counters["files"] = double(Preferences::instance().filesWritten());
}
BENCHMARK(BM_CameraFrameStill);

void BM_GetInt(benchmark::State& state)
{
    Store store(250);
    const std::string& present = store.name(123);
    const std::string missing = "CheckSelected";
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum += Preferences::getInt(present);
        sum += Preferences::getInt(missing, 1);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_GetInt);

} // namespace
