#pragma once
// Runs a piece of code in a child process whose files may not grow past a
// few bytes: there every write past the limit fails as on a full disk
// (EFBIG rather than ENOSPC; SIGXFSZ is ignored so the write returns).
// The child's stderr comes back as text; its stdout is dropped.
#include <functional>
#include <string>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

struct ChildRun {
    int code = -1;  // exit status, -1 when the child did not exit normally
    std::string err;
};

inline ChildRun runWithFileLimit(rlim_t bytes, const std::function<int()>& body)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::dup2(pipeFds[1], STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const int code = body();
        std::fflush(nullptr);
        std::_Exit(code);
    }
    ::close(pipeFds[1]);
    ChildRun r;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) r.err.append(buffer, std::size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace test
