/*
 * Opens an SDL window with a GL context, turns its events into engine input and into pause, quit
 * and resize callbacks, and supplies the clock, sleep and buffer swap used for frame pacing.
 * open() gives a complete window or null, and the destructor also cleans up a half-built one. From
 * then on pump() drains the event queue, keeps the focus, minimised and mouse-button flags, and
 * lets setPaused() report changes. A hang-up signal only sets a flag, which the next pump() turns
 * into an ordinary quit event. Mouse and finger input both end as touches in drawable pixels, y
 * up.
 */
#include "engine/app/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#ifdef CLEARANCE_WINDOW_INPUT
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#endif

#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace eng {

namespace {

#ifdef CLEARANCE_WINDOW_INPUT
// By position on a US layout, like the engine's key names.
Key keyFor(SDL_Scancode s)
{
    // The three ranges rely on Key's letters, digits 1 to 9 and function keys being consecutive
    // and in SDL's order: C lies 2 past A in SDL, so it gives Key::A + 2.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return Key(int(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return Key(int(Key::Num1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
    // SDL places 0 after 9, not before 1, so it falls outside the digit range above.
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_SPACE: return Key::Space;
    // The game cannot tell the keypad's Enter from the main one.
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_INSERT: return Key::Insert;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_PAGEUP: return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    case SDL_SCANCODE_MINUS: return Key::Minus;
    case SDL_SCANCODE_EQUALS: return Key::Equals;
    case SDL_SCANCODE_COMMA: return Key::Comma;
    case SDL_SCANCODE_PERIOD: return Key::Period;
    case SDL_SCANCODE_SLASH: return Key::Slash;
    case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return Key::Quote;
    case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
    // Key::None marks a key the engine has no name for; pump() drops it.
    default: return Key::None;
    }
}
#endif

// SDL turns INT and TERM into a quit event, so the game saves and ends in
// order; a hang-up (the terminal closed) must end the same way, not kill it.
volatile std::sig_atomic_t hangUp = 0;
// A signal may land in the middle of any call, so the handler does no more than set the flag;
// pump() does the real work.
void onHangUp(int) { hangUp = 1; }

// Left alone when something chose to ignore hang-ups (nohup), as SDL does.
void quitOnHangUp()
{
    struct sigaction old {};
    // A handler that something else installed is kept as well. After a second open() the action
    // found here is onHangUp itself, so nothing is installed twice.
    if (::sigaction(SIGHUP, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = onHangUp;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGHUP, &action, nullptr);
}

// Tells Mesa's CPU renderers by their GL_RENDERER string. glGetString needs a current context, so
// this makes the given one current and leaves it so. A null string counts as hardware.
bool softwareRasteriser(SDL_Window* window, SDL_GLContext context)
{
    SDL_GL_MakeCurrent(window, context);
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string n = name ? name : "";
    return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos;
}

} // namespace

// Tries a multisampled context first and a plain one second, then checks what the driver really
// gave. Once the Window object exists, each early return destroys it, which frees the context and
// window and shuts down the SDL subsystems; the caller gets only null and `error`.
std::unique_ptr<Window> Window::open(const Options& options, std::string& error)
{
    // Mouse clicks stay mouse events (no synthetic fingers); real touches
    // arrive as finger events and their synthetic mouse twins are ignored.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A fullscreen window would otherwise minimise itself when it loses focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // No Window exists yet at this point, so a failed start is not matched by the destructor's
    // SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = fmt::format("window: SDL cannot start video ({}); is there a display? Under CI run "
                            "xvfb-run -a -s \"-screen 0 1280x720x24\"",
                            SDL_GetError());
        return nullptr;
    }
    // Comes after SDL's own start, and only once there is a window run whose pump() can act on the
    // flag.
    quitOnHangUp();
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Shown only once the context is settled, so nothing sees a window that
    // is closed again.
    flags |= SDL_WINDOW_HIDDEN;
    // With msaaSamples 4 the passes ask for 4 samples, then 0. The window is made anew for each
    // pass because its pixel format is fixed when it is created.
    for (int samples : {options.msaaSamples, 0}) {
        // GL attributes are global to SDL and are read at window and context creation, so each
        // pass clears the last one's and sets its own before creating anything.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
        if (!w->window_) continue;
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_ && samples > 0 && softwareRasteriser(w->window_, w->context_)) {
            // Mesa's software rasteriser pays for every sample on the CPU:
            // four a pixel cost more than the rest of the frame together.
            SDL_GL_DeleteContext(w->context_);
            // A null context sends this pass down the same path as a failed one: the window is
            // destroyed and the pass without samples follows.
            w->context_ = nullptr;
        }
        if (w->context_) break;
        SDL_DestroyWindow(w->window_);
        w->window_ = nullptr;
        // Zero samples were already tried, so a further pass would ask for the same thing.
        if (samples == 0) break;
    }
    if (!w->window_ || !w->context_) {
        error = fmt::format("window: cannot create a window with an {} context ({})",
                            options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core", SDL_GetError());
        return nullptr;
    }
    // epoxy's queries and the swap interval below both act on the current context.
    SDL_GL_MakeCurrent(w->window_, w->context_);
    const int needed = options.gles ? 30 : 33;
    // epoxy gives the version as ten times major plus minor, so 3.2 is 32 and falls short of 33.
    // The second test catches the wrong kind of GL: it is true when desktop GL came although ES
    // was asked for, or the reverse.
    if (epoxy_gl_version() < needed || epoxy_is_desktop_gl() == options.gles) {
        error = fmt::format("window: the driver gives {} {}.{}, the renderer needs {}",
                            epoxy_is_desktop_gl() ? "OpenGL" : "OpenGL ES", epoxy_gl_version() / 10,
                            epoxy_gl_version() % 10, options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core");
        return nullptr;
    }
    // vsync_ starts at -1, so this first call does reach the driver.
    w->setVSync(1);
    if (!options.hidden) SDL_ShowWindow(w->window_);
#ifdef CLEARANCE_WINDOW_INPUT
    // Touch positions are in drawable pixels, so Input gets that size before the first event is
    // pumped.
    const glm::ivec2 size = w->drawableSize();
    Input::setScreenSize(size.x, size.y);
#endif
    return w;
}

// Goes in reverse order of creation: the context, its window, then the subsystems. Either pointer
// may be null when open() gave up halfway.
Window::~Window()
{
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Pixels, not window points: on a high-DPI display a 1280x720 window may have a 2560x1440
// drawable.
glm::ivec2 Window::drawableSize() const
{
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// An unchanged count returns at once, so the call is cheap to make each frame.
bool Window::setVSync(int count)
{
    if (count == vsync_) return true;
    vsync_ = count;
    if (count <= 0) return SDL_GL_SetSwapInterval(0) == 0;
    if (SDL_GL_SetSwapInterval(count) == 0) return true;
    // A driver that refuses an interval such as 2 is asked for every refresh instead.
    return SDL_GL_SetSwapInterval(1) == 0;
}

// Asks about the display the window is on now. SDL reports 0 for an unknown rate, and that or a
// failed query gives 60.
double Window::refreshRate() const
{
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return double(mode.refresh_rate);
    return 60.0;
}

// The counter's zero point is arbitrary, so only differences between two calls mean anything.
double Window::now() const
{
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// For 0.010 s the thread sleeps 0.0085 s and yields in a loop for the rest, since a system sleep
// may overrun. Waits of 0.002 s or less are all loop, and zero or negative ones return at once.
void Window::sleep(double seconds) const
{
    if (seconds <= 0.0) return;
    // Sleep most of it, then spin the last millisecond for an even frame time.
    const double until = now() + seconds;
    if (seconds > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(seconds - 0.0015));
    while (now() < until) std::this_thread::yield();
}

void Window::present()
{
    SDL_GL_SwapWindow(window_);
}

// Acts only on a change, so pump() may call it after every window event. Input is released before
// the callback runs, so the pause handler does not find keys or fingers still held.
void Window::setPaused(bool paused, const Events& events)
{
    if (paused == paused_) return;
    paused_ = paused;
#ifdef CLEARANCE_WINDOW_INPUT
    if (paused) {
        Input::releaseAll();
        mouseDown_ = false;  // its release may come while away; the next press starts anew
    }
#endif
    if (events.paused) events.paused(paused);
}

// Window points are scaled to pixels and y is flipped. With a 1280x720 window and a 2560x1440
// drawable, point (320, 180) becomes (640, 1440 - 360) = (640, 1080).
void Window::mouseTouch(int phase, int x, int y)
{
#ifdef CLEARANCE_WINDOW_INPUT
    // Window points to drawable pixels, y up.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const glm::ivec2 px = drawableSize();
    const glm::vec2 p(float(x) * float(px.x) / float(ww), float(px.y) - float(y) * float(px.y) / float(wh));
    Input::injectTouch(Input::kMouseFinger, TouchPhase(phase), p);
#else
    (void)phase;
    (void)x;
    (void)y;
#endif
}

// Runs on the callers' callbacks while it drains the queue, and still handles the remaining events
// after a quit. quit_ is never cleared, so later calls return false too.
bool Window::pump(const Events& events)
{
    SDL_Event e;
    if (hangUp) {
        // Cleared before the event is queued, so one signal makes one quit event, handled by the
        // same branch as any other.
        hangUp = 0;
        e = SDL_Event{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Closing the last window makes SDL send both a close and a quit event; quit_ lets the
            // callback run for the first only.
            if (!quit_) {
                quit_ = true;
                if (events.quit) events.quit();
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            minimised_ = true;
            setPaused(true, events);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            minimised_ = false;
            // Back in the foreground but without focus, the window stays paused until focus
            // returns.
            setPaused(!focused_, events);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
            case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                // The event's own numbers are window points, so the pixel size is asked for
                // instead.
                const glm::ivec2 s = drawableSize();
#ifdef CLEARANCE_WINDOW_INPUT
                Input::setScreenSize(s.x, s.y);
#endif
                if (events.resized) events.resized(s.x, s.y);
                break;
            }
            case SDL_WINDOWEVENT_CLOSE:
                if (!quit_) {
                    quit_ = true;
                    if (events.quit) events.quit();
                }
                break;
            default: break;
            }
            // Either flag alone keeps the pause: a window that lost focus and was minimised stays
            // paused when restored, until it gains focus.
            setPaused(!focused_ || minimised_, events);
            break;
#ifdef CLEARANCE_WINDOW_INPUT
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                mouseTouch(int(TouchPhase::Began), e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            // A mouse moving with no button down is no finger, so it sends nothing.
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
                mouseTouch(int(TouchPhase::Moved), e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was forgotten in a pause sends no Ended.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                mouseTouch(int(TouchPhase::Ended), e.button.x, e.button.y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse is handled above
            const glm::ivec2 px = drawableSize();
            // SDL gives finger positions as fractions from the top left: (0.25, 0.25) on 1280x720
            // becomes (320, 540).
            const glm::vec2 p(e.tfinger.x * float(px.x), (1.0f - e.tfinger.y) * float(px.y));
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // Finger ids are per device; keep them apart from the mouse's id.
            Input::injectTouch(int64_t(e.tfinger.fingerId) & ((int64_t(1) << 40) - 1), phase, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key gives one press and one release.
            if (e.key.repeat) break;
            if (const Key k = keyFor(e.key.keysym.scancode); k != Key::None)
                Input::injectKey(k, e.type == SDL_KEYDOWN);
            break;
#endif
        default: break;
        }
    }
    return !quit_;
}

} // namespace eng
