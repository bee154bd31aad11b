/*
 * Drives an engine frame by frame in a window it owns, with the GL renderer lent to the
 * RenderModule. open() connects the parts, run() repeats pump, timing, beforeFrame, engine frame,
 * screenshots, present and sleep, and the destructor takes the renderer back.
 */
#include "engine/app/WindowedLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/FramePacer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Screenshot.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The window comes first because the renderer needs its current GL context. The module gets a bare
// pointer; the loop stays the owner.
std::unique_ptr<WindowedLoop> WindowedLoop::open(Engine& engine, const Options& options, std::string& error)
{
    std::unique_ptr<WindowedLoop> loop(new WindowedLoop());
    loop->engine_ = &engine;
    loop->options_ = options;
    loop->window_ = Window::open(options.window, error);
    if (!loop->window_) return nullptr;
    loop->renderer_ = GlRenderer::create(error);
    if (!loop->renderer_) return nullptr;
    RenderModule& render = engine.module<RenderModule>();
    render.setBackend(loop->renderer_.get());
    render.setScreenSize(loop->window_->drawableSize());
    return loop;
}

WindowedLoop::~WindowedLoop()
{
    // The module may outlive the renderer; the renderer must die before the context.
    if (engine_ && Engine::exists())
        if (auto* m = engine_->findModule<RenderModule>()) m->setBackend(nullptr);
    renderer_.reset();
    window_.reset();
}

int WindowedLoop::run()
{
    Engine& engine = *engine_;
    RenderModule& render = engine.module<RenderModule>();
    FramePacer pacer;
    pacer.setRefreshRate(window_->refreshRate());
    int code = 0;
    bool quitSent = false;
    Window::Events events;
    events.paused = [&](bool paused) { engine.applicationPaused(paused); };
    events.quit = [&] {
        quitSent = true;
        engine.applicationQuit();
    };
    events.resized = [&](int w, int h) { render.setScreenSize({w, h}); };

    double last = window_->now();
    for (long long frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        // The quit callback has already told the engine by the time pump() returns false.
        if (!window_->pump(events)) break;
        render.setScreenSize(window_->drawableSize());
        // At a set pace vertical sync is off, so the display's refresh does not hold frames back;
        // 59.6 is rounded to a target of 60.
        const bool paced = options_.pacedFrameRate > 0.0;
        pacer.setTargetFrameRate(paced ? int(std::lround(options_.pacedFrameRate)) : Time::targetFrameRate());
        pacer.setVSyncCount(paced ? 0 : Time::vSyncCount());
        window_->setVSync(paced ? 0 : Time::vSyncCount());

        const double now = window_->now();
        double dt = options_.fixedDelta > 0.0 ? options_.fixedDelta : now - last;
        // Frame 0 has no frame before it: `last` was taken just ahead of the loop, so the measured
        // time would be close to zero.
        if (frame == 0 && options_.fixedDelta <= 0.0) dt = pacer.interval();
        last = now;
        if (options_.beforeFrame && !options_.beforeFrame(frame)) break;
        engine.runFrame(float(std::max(dt, 0.0)));

        // Read before present(), as the back buffer's content is undefined after a swap. A failed
        // write sets the exit code but the run goes on.
        for (const auto& [shotFrame, path] : options_.screenshots) {
            if (shotFrame != frame) continue;
            glm::ivec2 size;
            const std::vector<unsigned char> pixels = renderer_->readPixels(size);
            std::string error;
            if (Screenshot::writePng(path, size.x, size.y, pixels, error)) {
                Log::format("screenshot: frame {} written to {} ({}x{})", frame, path, size.x, size.y);
            } else {
                Log::line(error);
                code = 3;
            }
        }
        window_->present();
        window_->sleep(pacer.waitAfterFrame(window_->now()));
    }
    // Covers the frame limit and a stop by beforeFrame, where no quit event came.
    if (!quitSent) engine.applicationQuit();
    return code;
}

} // namespace eng
