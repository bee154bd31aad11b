// Opening a preferences file of the largest size the reader takes (16 MiB) in
// the shapes that cost a reader most: brackets nested as deep as the file
// allows, a long flat array and a file of many small entries. Time is per
// open; "peak_MiB" is the growth of the resident set while one open runs, taken
// in a child process so that each case is measured on its own.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using eng::Preferences;

constexpr std::size_t kBytes = 16u << 20;

std::string deepOpen() { return std::string(kBytes, '['); }

std::string flatArray()
{
    std::string t = R"({"int": {"A": [)";
    while (t.size() + 8 < kBytes) t += "0,";
    t += "0]}}";
    return t;
}

std::string manyEntries()
{
    std::string t = R"({"int": {)";
    for (int i = 0; t.size() + 32 < kBytes; ++i) {
        if (i) t += ',';
        t += '"' + std::to_string(i) + "\":1";
    }
    t += "}}";
    return t;
}

std::string deepObjects()
{
    std::string t;
    while (t.size() + 6 < kBytes) t += R"({"a":)";
    return t;
}

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long statusKiB(const char* field)
{
    long kib = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t n = std::strlen(field);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, field, n) == 0 && line[n] == ':') kib = std::atol(line + n + 1);
        std::fclose(f);
    }
    return kib;
}

class Scratch {
public:
    explicit Scratch(const std::string& text)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-read-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
        source_ = dir_ + "/source.json";
        std::ofstream(source_, std::ios::binary) << text;
    }
    ~Scratch()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A fresh copy each time: a bad file is moved aside by the open.
    std::string copy()
    {
        const std::string file = dir_ + "/preferences.json";
        std::error_code ec;
        std::filesystem::remove(file, ec);
        std::filesystem::remove(file + ".bad-1", ec);
        std::filesystem::copy_file(source_, file, ec);
        return file;
    }

private:
    std::string dir_ = "/tmp";
    std::string source_;
};

// Peak growth of the resident set, in MiB, over one open in a child.
double peakMiB(Scratch& scratch)
{
    const std::string file = scratch.copy();
    int fds[2];
    if (::pipe(fds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // What earlier cases freed must not hide this one's growth, nor their
        // peak stand for this one's ("5": reset the peak resident size).
        ::malloc_trim(0);
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);
            std::fclose(f);
        }
        const long before = statusKiB("VmRSS");
        {
            eng::Engine engine;
            Preferences::instance().open(file);
        }
        const double mib = double(statusKiB("VmHWM") - before) / 1024.0;
        (void)!::write(fds[1], &mib, sizeof mib);
        ::_exit(0);
    }
    ::close(fds[1]);
    double mib = -1;
    if (::read(fds[0], &mib, sizeof mib) != sizeof mib) mib = -1;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return mib;
}

void run(benchmark::State& state, std::string (*make)())
{
    eng::Log::setStdout(false);
    Scratch scratch(make());
    state.counters["peak_MiB"] = peakMiB(scratch);
    std::optional<eng::Engine> engine;
    engine.emplace();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string file = scratch.copy();
        state.ResumeTiming();
        Preferences::instance().open(file);
    }
    engine.reset();
    eng::Log::setStdout(true);
}

void BM_OpenDeepBrackets(benchmark::State& state) { run(state, deepOpen); }
void BM_OpenDeepObjects(benchmark::State& state) { run(state, deepObjects); }
void BM_OpenFlatArray(benchmark::State& state) { run(state, flatArray); }
void BM_OpenManyEntries(benchmark::State& state) { run(state, manyEntries); }

BENCHMARK(BM_OpenDeepBrackets)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenDeepObjects)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenFlatArray)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenManyEntries)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
