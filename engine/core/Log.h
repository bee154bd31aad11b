#pragma once
// The diagnostic log: plain lines to the sinks the application chose
// (stdout, a --log file, a test capture). Game code quotes its own texts.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
public:
    static void line(std::string_view text);

    template <class... Args>
    static void format(fmt::format_string<Args...> pattern, Args&&... args)
    {
        line(fmt::format(pattern, std::forward<Args>(args)...));
    }

    // Sinks. stdout is on by default; a file sink appends and flushes each line.
    static void setStdout(bool on);
    static bool openFile(const std::string& path);
    static void closeFile();

    // Test capture: every line from now on is also kept in memory.
    static void startCapture();
    static std::vector<std::string> stopCapture();
    static const std::vector<std::string>& captured();
    static bool capturedContains(std::string_view fragment);
};

} // namespace eng
