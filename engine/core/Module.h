#pragma once
// A process-wide engine service (physics world, input, preferences, audio, ...).
// Modules live in the Engine, are created on first use and are called at fixed
// points of the frame; see Engine::runFrame for the order.

namespace eng {

class Module {
public:
    virtual ~Module() = default;

    // Lower runs first within each pass.
    virtual int order() const { return 0; }

    // After the first-frame calls of objects that start this frame: input polling, widget routing.
    virtual void beginFrame() {}
    // One physics step of `dt` seconds, after the behaviours' physics-step calls.
    virtual void fixedStep(float dt) { (void)dt; }
    // After the per-frame calls (the ads SDK delivers its events here).
    virtual void afterUpdate() {}
    // After the late calls: draw the frame.
    virtual void render() {}
    // The overlay pass, after the behaviours' overlay calls.
    virtual void overlay() {}
    // After deferred destruction.
    virtual void endFrame() {}
    // The application is quitting (after the behaviours' quit calls).
    virtual void quit() {}
};

} // namespace eng
