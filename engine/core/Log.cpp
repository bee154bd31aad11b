#include "engine/core/Log.h"

#include "engine/core/Engine.h"
#include "engine/core/ValueText.h"

#include <cstdio>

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
    if (s.file) {
        std::fwrite(text.data(), 1, text.size(), s.file);
        std::fputc('\n', s.file);
        std::fflush(s.file);
    }
    if (s.capturing) s.capture.emplace_back(text);
}

void Log::setStdout(bool on) { state().toStdout = on; }

bool Log::openFile(const std::string& path)
{
    closeFile();
    state().file = std::fopen(path.c_str(), "a");
    return state().file != nullptr;
}

void Log::closeFile()
{
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
}

void Log::startCapture()
{
    state().capture.clear();
    state().capturing = true;
}

std::vector<std::string> Log::stopCapture()
{
    state().capturing = false;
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
