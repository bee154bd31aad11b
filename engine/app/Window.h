#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (loaded
// through libepoxy), its event pump and presentation. Input events go to
// eng::Input (the left mouse button is one finger; touch screens give real
// fingers); focus and minimising become pause notifications for the caller.
#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

class Window {
public:
    struct Options {
        std::string title = "Clearance";
        int width = 1280;   // window points; landscape 16:9 by default
        int height = 720;
        bool resizable = true;
        bool hidden = false;
        int msaaSamples = 4;  // none when the display has no such visual, or on a software rasteriser
        // An OpenGL ES 3.0 context instead of desktop 3.3 core: checks that the
        // renderer stays inside what the browser build (WebGL 2) will have.
        bool gles = false;
    };
    struct Events {
        // true when the window lost focus or was minimised, false when it is back.
        std::function<void(bool paused)> paused;
        // The window was closed (or the system asked the program to end).
        std::function<void()> quit;
        // New drawable size in pixels.
        std::function<void(int width, int height)> resized;
    };

    // nullptr with the reason in `error` (no display, no GL 3.3).
    static std::unique_ptr<Window> open(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending event. False once the window was asked to close.
    bool pump(const Events& events);
    void present();

    glm::ivec2 drawableSize() const;
    // 0 off, n > 0 one frame every n refreshes where the driver can; false
    // when it cannot (then the caller paces frames itself).
    bool setVSync(int count);
    double refreshRate() const;
    bool quitRequested() const { return quit_; }

    // The backend's clock and sleep, for frame pacing (seconds).
    double now() const;
    void sleep(double seconds) const;

private:
    Window() = default;
    void setPaused(bool paused, const Events& events);
    void mouseTouch(int phase, int x, int y);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool quit_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool paused_ = false;
    bool mouseDown_ = false;
    int vsync_ = -1;
};

} // namespace eng
