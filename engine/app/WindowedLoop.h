#pragma once
// Runs an engine's frames in a window: opens the Window and the GL renderer,
// hands the renderer to the RenderModule, then per frame pumps events (pause
// and quit go to the engine), runs the frame on the real frame time, writes a
// requested screenshot, presents and paces to the engine's target frame rate
// and vertical-sync count (Time::targetFrameRate / Time::vSyncCount).
#include "engine/app/Window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Engine;
class GlRenderer;

class WindowedLoop {
public:
    struct Options {
        Window::Options window;
        long long frames = -1;           // stop after this many frames; -1 runs until closed
        // (0-based frame, PNG path): the picture of that frame, read back before presenting.
        std::vector<std::pair<long long, std::string>> screenshots;
        // Fixed frame time in seconds instead of the real one (0: real time).
        double fixedDelta = 0.0;
        // Frames a second to pace at instead of the engine's target (0: the target).
        double pacedFrameRate = 0.0;
        // Called before each frame with its 0-based number (input scripts);
        // returning false ends the run before that frame.
        std::function<bool(long long frame)> beforeFrame;
    };

    // nullptr with the reason in `error` (no display, no GL 3.3, shader errors).
    static std::unique_ptr<WindowedLoop> open(Engine& engine, const Options& options, std::string& error);
    ~WindowedLoop();
    WindowedLoop(const WindowedLoop&) = delete;
    WindowedLoop& operator=(const WindowedLoop&) = delete;

    // Runs until the window closes or the frame count is reached; the engine
    // gets applicationQuit() either way. Returns 0, or 3 when a screenshot
    // could not be written.
    int run();

    Window& window() { return *window_; }
    GlRenderer& renderer() { return *renderer_; }

private:
    WindowedLoop() = default;
    Engine* engine_ = nullptr;
    Options options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
};

} // namespace eng
