#pragma once
// The widget module: lays out every canvas, routes this frame's pointer and
// key events to widgets (beginFrame, right after input settles, so bound
// operations run before the frame's per-frame calls) and builds the draw list
// (render pass, before the renderer draws; order -900).
//
// Routing, frame by frame, for one finger (touch, mouse, script or key):
//   down  the topmost hit target under the finger (a Graphic with hitTarget on,
//         enabled, object active; later canvas / later in hierarchy is on top)
//         picks the receiver: the nearest object from it up to its canvas that
//         has an enabled PointerHandler (Button, Slider, Toggle, PointerEvents,
//         or a game component). Its handlers get onPointerDown. Nothing under
//         the finger, or no receiver: the finger presses nothing.
//   move  the handlers the finger pressed get onPointerMove.
//   up    those same handlers get onPointerUp wherever the finger is; then
//         onPointerClick if the receiver under the finger is still the pressed
//         one. A cancel is an up without a click.
//   A handler whose behaviour is disabled or whose object went inactive is
//   skipped at every step; one that does so while it holds a press gets
//   onPointerUp as a Cancel at the next beginFrame or afterUpdate, so a hidden
//   pedal stops pushing. Faults in a handler are logged; routing goes on.
//   Without an active EventSystem nothing is routed (the interceptor still is).
//
// The pointer interceptor (the ad network's full-screen ads) sees every down
// first; returning true takes that finger: its moves and its up go only to the
// interceptor, and isPointerOverWidget() is true for it.
#include "engine/core/Module.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyEvent.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiDrawList.h"

#include <functional>
#include <cstdint>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace eng {

class Canvas;
class Component;
class EventSystem;
class Graphic;
class SceneObject;
class ScreenRect;
class WidgetKeys;

// The widgets in draw order are kept between frames: enabling or disabling a
// graphic or canvas, a setter of a graphic that changes what it draws, and a
// move of a watched rectangle (its own, a parent's, a new size) mark them
// changed; a frame without any change submits the list it already has, and
// hit tests go through the same kept list.
class UiSystem : public Module, private TransformWatcher {
public:
    // Finger ids of keyboard bindings: kKeyFingerFirst and up (never a Touch id).
    static constexpr int kKeyFingerFirst = 1 << 24;
    using PointerInterceptor = std::function<bool(const PointerEvent&)>;

    // Makes sure the input module exists too (it feeds this one).
    UiSystem();
    ~UiSystem() override;

    int order() const override { return -900; }
    void beginFrame() override;
    void afterUpdate() override { releaseLostHandlers(); }
    void render() override;

    // Built in the render pass, back to front: canvases by sortOrder (then
    // creation order), each in hierarchy order (parent before children,
    // components in order).
    const UiDrawList& drawList() const { return drawList_; }
    // Builds it now whether or not anything changed.
    void rebuildDrawList();
    // Something a widget draws changed; the next render builds the list again.
    void markChanged() { ++revision_; }

    // Empty function: no interceptor.
    void setPointerInterceptor(PointerInterceptor interceptor) { interceptor_ = std::move(interceptor); }
    // The same for a handler that knows only presses and releases, e.g.
    //   ui.setPressInterceptor([&ads](glm::vec2 p, bool down) { return ads.handlePointer(p, down); });
    // It sees (pixel, true) for every down and (pixel, false) for the release
    // or cancel of a finger it took; the moves of such a finger are swallowed.
    void setPressInterceptor(std::function<bool(glm::vec2 pixel, bool down)> handler);

    bool eventSystemPresent() const;
    // Whether the finger (a Touch fingerId of this frame) is over a hit target
    // now, or held by the interceptor. False without an EventSystem.
    bool isPointerOverWidget(int fingerId) const;
    // The topmost hit target's object under a screen point, or nullptr.
    SceneObject* widgetAt(glm::vec2 screen) const;
    // The object whose handlers a press at `screen` would reach, or nullptr.
    SceneObject* receiverAt(glm::vec2 screen) const;

    // Routes one event now (beginFrame does this for the frame's input).
    void routePointer(const PointerEvent& e);
    void routeKey(const KeyEvent& e);
    // Fits every canvas to the screen and lays out its widgets when the screen
    // size, a canvas or the set of rectangles changed since the last layout;
    // otherwise lays out again only the rectangles above a drawing widget that
    // were hung elsewhere (setters of a rectangle lay out at once).
    void layout();
    // The next layout fits every canvas again.
    void markLayoutChanged() { layoutChanged_ = true; }
    // Live canvases in draw order (active and enabled only).
    std::vector<Canvas*> canvasesInOrder() const;

    // Called by the components themselves when enabled.
    void addCanvas(Canvas& c);
    void addEventSystem(EventSystem& e);
    void addWidgetKeys(WidgetKeys& w);
    void addGraphic(Graphic& g);
    void removeGraphic(Graphic& g);

private:
    struct Press {
        glm::vec2 pressPosition{0.0f};
        glm::vec2 position{0.0f};
        bool intercepted = false;
        bool fromKey = false;
        Ref<SceneObject> receiver;
        std::vector<Ref<Component>> handlers;
    };
    struct Widget {
        SceneObject* object = nullptr;
        const ScreenRect* rect = nullptr;
        std::size_t firstGraphic = 0, graphicCount = 0;
        bool hit = false;  // an enabled hit-target graphic on it
    };
    // Walks the canvases again when something changed since the last walk.
    void refreshWidgets() const;
    void transformMoved(Transform&) override
    {
        markChanged();
        moved_ = true;
    }
    void routeDown(const PointerEvent& e, SceneObject* requiredReceiver, bool bareKey);
    // Cancels the presses of handlers that were disabled or hidden while held.
    void releaseLostHandlers();
    template <class F>
    void deliver(const std::vector<Ref<Component>>& handlers, const char* step, F&& f);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<EventSystem>> eventSystems_;
    std::vector<Ref<WidgetKeys>> widgetKeys_;
    std::map<int, Press> presses_;
    std::map<std::pair<uint64_t, int>, int> keyFingers_;  // (WidgetKeys handle, key) -> finger id
    int nextKeyFinger_ = kKeyFingerFirst;
    PointerInterceptor interceptor_;
    UiDrawList drawList_;
    std::unordered_set<Graphic*> graphics_;  // enabled, their rectangles watched
    // Layout state: what the last full layout saw, and whether a watched
    // rectangle moved (maybe hung elsewhere) since the last layout.
    bool layoutChanged_ = true;
    bool moved_ = false;
    glm::ivec2 laidOutScreen_{-1, -1};
    std::uint64_t laidOutRects_ = 0;
    std::uint64_t revision_ = 0;
    std::uint64_t drawnRevision_ = UINT64_MAX;
    mutable std::uint64_t walkedRevision_ = UINT64_MAX;
    mutable std::vector<Widget> widgets_;  // draw order
    mutable std::vector<const Graphic*> widgetGraphics_;
};

} // namespace eng
