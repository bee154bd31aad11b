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

    // Sinks. stdout is on by default; a file sink appends each line as it
    // comes. The file is a regular one or is created as one; false with the
    // reason in `error` otherwise. A line that cannot be written ends the file
    // sink with a line on stderr; closeFile() then returns false.
    static void setStdout(bool on);
    static bool openFile(const std::string& path, std::string& error);
    static bool closeFile();

    // Test capture: every line from now on is also kept in memory.
    static void startCapture();
    static std::vector<std::string> stopCapture();
    static const std::vector<std::string>& captured();
    static bool capturedContains(std::string_view fragment);
};

} // namespace eng
