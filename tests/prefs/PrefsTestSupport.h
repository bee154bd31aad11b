#pragma once
// Small helpers for the preferences tests: a scratch folder, whole-file reads
// and writes, and starting the child process.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace prefs_test {

using TempDir = testsupport::TempDir;

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Starts the child helper with `args`; returns its pid (or fails the test).
inline pid_t spawnChild(const std::vector<std::string>& args)
{
    std::vector<std::string> all = {PREFS_CHILD};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = ::posix_spawn(&pid, PREFS_CHILD, nullptr, nullptr, argv.data(), environ);
    EXPECT_EQ(rc, 0) << "could not start " << PREFS_CHILD;
    return pid;
}

// Waits for the child; its exit code, or -signal when a signal ended it.
inline int waitChild(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1000;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return -1000;
}

} // namespace prefs_test
