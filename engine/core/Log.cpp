/*
 * Sends each log line to the sinks switched on in the engine's LogState: stdout, a file and an
 * in-memory capture. A line is escaped once, and all sinks get the same text.
 */
#include "engine/core/Log.h"

#include "engine/core/Engine.h"
#include "engine/core/FileText.h"
#include "engine/core/ValueText.h"

#include <cstdio>

#include <unistd.h>

namespace eng {

namespace {
LogState& state() { return EngineState::log(); }
}

void Log::line(std::string_view raw)
{
    // Lines quote file contents and names: bytes that are not text are shown escaped.
    bool plain = true;
    for (char ch : raw) {
        const auto c = static_cast<unsigned char>(ch);
        // Tabs, line breaks and the bytes of non-ASCII letters count as not plain too, so one call
        // cannot print as several lines.
        if (c < 0x20 || c >= 0x7F) {
            plain = false;
            break;
        }
    }
    std::string escaped;
    if (!plain) escaped = printableText(raw);
    const std::string_view text = plain ? raw : std::string_view(escaped);
    LogState& s = state();
    if (s.toStdout) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (s.fileFd >= 0) {
        std::string withEnd;
        withEnd.reserve(text.size() + 1);
        // Text and line end go out in one buffer, so they are not split over two writes by design
        // of the call.
        withEnd.append(text).push_back('\n');
        std::string why;
        if (!FileText::writeAll(s.fileFd, withEnd, why)) {
            // Said once, where the user sees it; the run goes on without the file.
            std::fprintf(stderr, "cannot write the log file %s: %s; later lines are not in it\n",
                         printableText(s.filePath).c_str(), why.c_str());
            ::close(s.fileFd);
            // Later lines skip the file from here on; fileFailed keeps the failure for
            // closeFile(), which can no longer see it from the descriptor.
            s.fileFd = -1;
            s.fileFailed = true;
        }
    }
    if (s.capturing) s.capture.emplace_back(text);
}

void Log::setStdout(bool on) { state().toStdout = on; }

bool Log::openFile(const std::string& path, std::string& error)
{
    // The old file is closed even when the new one then fails to open, which leaves no file sink.
    closeFile();
    LogState& s = state();
    s.fileFd = FileText::openForWriting(path, true, error);
    s.filePath = path;
    s.fileFailed = false;
    return s.fileFd >= 0;
}

bool Log::closeFile()
{
    LogState& s = state();
    bool ok = !s.fileFailed;
    if (s.fileFd >= 0 && ::close(s.fileFd) != 0) {
        std::fprintf(stderr, "cannot write the log file %s: closing it failed\n", printableText(s.filePath).c_str());
        ok = false;
    }
    s.fileFd = -1;
    s.fileFailed = false;
    return ok;
}

void Log::startCapture()
{
    state().capture.clear();
    state().capturing = true;
}

std::vector<std::string> Log::stopCapture()
{
    state().capturing = false;
    // The lines are moved out, not copied, so captured() does not show them afterwards.
    return std::move(state().capture);
}

const std::vector<std::string>& Log::captured() { return state().capture; }

bool Log::capturedContains(std::string_view fragment)
{
    for (const auto& l : state().capture)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace eng
