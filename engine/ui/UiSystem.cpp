/*
 * Lays out canvases, keeps a flat back-to-front list of widgets, and turns touches and keys into
 * pointer events for components. beginFrame lays out first, then routes touches and then keys;
 * render lays out again and rebuilds the draw list only if the revision differs. Drawing and hit
 * tests share the cached widget list, walked forwards for one and backwards for the other, so what
 * is drawn on top is hit first. Each press is held by finger id from down to release; keys get
 * finger ids of their own and take the same route.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/FaultGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/WidgetKeys.h"

#include <algorithm>
#include <limits>

namespace eng {

namespace {

// Index in the high half, generation in the low: index 3 and generation 7 give 3 * 2^32 + 7. Two
// objects that reuse an index therefore differ by generation.
uint64_t keyOf(Handle h) { return (uint64_t(h.index) << 32) | h.generation; }

bool live(const Behaviour* b) { return b && b->isActiveAndEnabled(); }

// Enabled pointer handlers on one object, in component order.
std::vector<Ref<Component>> handlersOn(const SceneObject& o)
{
    std::vector<Ref<Component>> out;
    // References rather than pointers are collected, because a handler may destroy another one of
    // the list while an event is being delivered.
    for (const auto& c : o.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && live(dynamic_cast<Behaviour*>(c.get())))
            out.emplace_back(c.get());
    return out;
}

bool drawsHitTarget(const SceneObject& o)
{
    for (const auto& c : o.components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->hitTarget() && g->isActiveAndEnabled()) return true;
    }
    return false;
}

// Pre-order over the active objects of one canvas; nested canvases are walked
// as canvases of their own.
template <class F>
void walk(SceneObject& o, F& f, bool root)
{
    if (!o.activeInHierarchy()) return;
    if (!root && o.getComponent<Canvas>()) return;
    f(o);
    for (const auto& c : o.children()) walk(*c, f, false);
}

// Climbs from the hit object to the nearest one with an enabled handler, so pressing a label
// inside a button reaches the button. The canvas object itself is still tried, but nothing above
// it.
SceneObject* receiverFrom(SceneObject* hit)
{
    for (SceneObject* o = hit; o; o = o->parent()) {
        if (!handlersOn(*o).empty()) return o;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

} // namespace

UiSystem::UiSystem() { Engine::current().module<InputSystem>(); }

UiSystem::~UiSystem()
{
    // Graphics that outlive the module must not call back into it.
    for (Graphic* g : graphics_) {
        if (g->watchedRect_) g->watchedRect_->unwatch(*this);
        g->watchedRect_ = nullptr;
        g->system_ = nullptr;
    }
}

void UiSystem::addGraphic(Graphic& g)
{
    // system_ doubles as the membership mark: adding twice does not watch the rectangle twice, and
    // removeGraphic ignores a graphic that belongs elsewhere.
    if (g.system_ == this) return;
    g.system_ = this;
    g.watchedRect_ = &g.transform();
    g.watchedRect_->watch(*this);
    graphics_.insert(&g);
    markChanged();
    moved_ = true;  // it may have been hung elsewhere while hidden
}

void UiSystem::removeGraphic(Graphic& g)
{
    if (g.system_ != this) return;
    if (g.watchedRect_) g.watchedRect_->unwatch(*this);
    g.watchedRect_ = nullptr;
    g.system_ = nullptr;
    graphics_.erase(&g);
    markChanged();
}

// ---- registration -------------------------------------------------------------

template <class T>
static void addOnce(std::vector<Ref<T>>& list, T& item)
{
    // Clears out dead references before looking for the item. An item already listed keeps its
    // place, which decides between canvases of equal sort order.
    std::erase_if(list, [](const Ref<T>& r) { return !r.alive(); });
    for (const auto& r : list)
        if (r.get() == &item) return;
    list.emplace_back(&item);
}

void UiSystem::addCanvas(Canvas& c)
{
    addOnce(canvases_, c);
    markChanged();
    markLayoutChanged();
}
void UiSystem::addEventSystem(EventSystem& e) { addOnce(eventSystems_, e); }
void UiSystem::addWidgetKeys(WidgetKeys& w) { addOnce(widgetKeys_, w); }

void UiSystem::setPressInterceptor(std::function<bool(glm::vec2, bool)> handler)
{
    if (!handler) {
        interceptor_ = {};
        return;
    }
    // Adapts the two-argument handler to pointer events. It hears of the press and the release but
    // not of moves, and only its answer to the press decides whether that press is intercepted.
    interceptor_ = [handler = std::move(handler)](const PointerEvent& e) {
        switch (e.kind) {
        case PointerEvent::Kind::Down: return handler(e.position, true);
        case PointerEvent::Kind::Move: return true;
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel: return handler(e.position, false);
        }
        return false;
    };
}

bool UiSystem::eventSystemPresent() const
{
    for (const auto& e : eventSystems_)
        if (live(e.get())) return true;
    return false;
}

std::vector<Canvas*> UiSystem::canvasesInOrder() const
{
    std::vector<Canvas*> out;
    for (const auto& c : canvases_)
        if (live(c.get())) out.push_back(c.get());
    // Must be stable so that canvases with the same sort order stay in registration order from one
    // frame to the next.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    return out;
}

// ---- frame --------------------------------------------------------------------

void UiSystem::layout()
{
    const glm::ivec2 screen = Engine::current().module<InputSystem>().screenSize();
    const std::uint64_t rects = ScreenRect::madeCount();
    // A full fit is needed after a marked change, a new screen size or a different count of
    // rectangles made. The flag is cleared before fitting, so a change marked during it is kept
    // for the next call.
    if (layoutChanged_ || screen != laidOutScreen_ || rects != laidOutRects_) {
        layoutChanged_ = false;
        laidOutScreen_ = screen;
        laidOutRects_ = rects;
        std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r.alive(); });
        for (const auto& c : canvases_) c->fit(screen);
    } else if (moved_) {
        // Something only moved, so it is enough to refresh the rectangles of registered graphics.
        for (Graphic* g : graphics_)
            if (ScreenRect* r = ScreenRect::of(*g->watchedRect_)) r->ensureLaidOut();
    }
    moved_ = false;  // the moves layout made itself included
}

void UiSystem::beginFrame()
{
    InputSystem& input = Engine::current().module<InputSystem>();
    // Goes before this frame's events, so that handlers disabled since the last frame get their
    // release first.
    releaseLostHandlers();
    layout();
    for (const TouchEvent& t : input.touchEvents()) {
        PointerEvent e;
        e.fingerId = t.fingerId;
        e.position = t.position;
        switch (t.phase) {
        case TouchPhase::Began: e.kind = PointerEvent::Kind::Down; break;
        case TouchPhase::Moved: e.kind = PointerEvent::Kind::Move; break;
        case TouchPhase::Ended: e.kind = PointerEvent::Kind::Up; break;
        case TouchPhase::Cancelled: e.kind = PointerEvent::Kind::Cancel; break;
        // Continues the loop over touches, so a resting finger sends nothing.
        case TouchPhase::Stationary: continue;
        }
        routePointer(e);
    }
    for (const KeyEvent& k : input.keyEvents()) routeKey(k);
}

void UiSystem::render()
{
    layout();
    if (revision_ != drawnRevision_) rebuildDrawList();
}

void UiSystem::refreshWidgets() const
{
    // The cache holds plain pointers to objects, rectangles and graphics, so it is good only while
    // the revision stands still. Whatever adds, removes, hides or reorders widgets has to advance
    // it.
    if (walkedRevision_ == revision_) return;
    walkedRevision_ = revision_;
    widgets_.clear();
    widgetGraphics_.clear();
    auto visit = [this](SceneObject& o) {
        const ScreenRect* r = ScreenRect::of(o.transform());
        if (!r) return;
        Widget w;
        w.object = &o;
        w.rect = r;
        // Graphics of all widgets share one array, and each widget keeps a start and a count. A
        // panel with two graphics followed by a label with one gives (0, 2) and (2, 1).
        w.firstGraphic = widgetGraphics_.size();
        for (const auto& c : o.components())
            if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->isActiveAndEnabled()) {
                widgetGraphics_.push_back(g);
                w.hit = w.hit || g->hitTarget();
            }
        w.graphicCount = widgetGraphics_.size() - w.firstGraphic;
        // An object without an enabled graphic is left out, so it can be neither drawn nor hit.
        if (w.graphicCount) widgets_.push_back(w);
    };
    for (Canvas* c : canvasesInOrder()) walk(c->object(), visit, true);
}

void UiSystem::rebuildDrawList()
{
    refreshWidgets();
    drawList_.clear();
    for (const Widget& w : widgets_)
        for (std::size_t i = 0; i < w.graphicCount; ++i) widgetGraphics_[w.firstGraphic + i]->draw(drawList_, *w.rect);
    drawnRevision_ = revision_;
}

// ---- hit tests -----------------------------------------------------------------

SceneObject* UiSystem::widgetAt(glm::vec2 screen) const
{
    refreshWidgets();
    // Backwards, so the topmost widget is tested first. Widgets without a hit target let the
    // search go on to those beneath.
    for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it)
        if (it->hit && it->rect->containsScreenPoint(screen)) return it->object;
    return nullptr;
}

SceneObject* UiSystem::receiverAt(glm::vec2 screen) const { return receiverFrom(widgetAt(screen)); }

bool UiSystem::isPointerOverWidget(int fingerId) const
{
    if (!eventSystemPresent()) return false;
    // An intercepted press counts as over a widget wherever the finger is.
    if (auto it = presses_.find(fingerId); it != presses_.end() && it->second.intercepted) return true;
    if (const InputSystem* input = Engine::current().findModule<InputSystem>())
        for (const Touch& t : input->touches())
            if (t.fingerId == fingerId) return widgetAt(t.position) != nullptr;
    // For presses absent from the touch list, such as those made by keys, the last routed position
    // is used.
    if (auto it = presses_.find(fingerId); it != presses_.end()) return widgetAt(it->second.position) != nullptr;
    return false;
}

// ---- routing -------------------------------------------------------------------

template <class F>
void UiSystem::deliver(const std::vector<Ref<Component>>& handlers, const char* step, F&& f)
{
    for (const auto& ref : handlers) {
        Component* c = ref.get();
        // Tested again for each handler, since one called before it may have destroyed or disabled
        // it. Each runs in its own guard, so a fault does not keep the event from the rest.
        if (!c || !live(dynamic_cast<Behaviour*>(c))) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        FaultGuard::run(c, step, [&] { f(*h); });
    }
}

void UiSystem::releaseLostHandlers()
{
    std::vector<std::pair<PointerEvent, Ref<Component>>> lost;
    for (auto& [finger, press] : presses_) {
        if (press.intercepted) continue;
        PointerEvent cancel;
        cancel.kind = PointerEvent::Kind::Cancel;
        cancel.fingerId = finger;
        cancel.position = press.position;
        cancel.pressPosition = press.pressPosition;
        cancel.fromKey = press.fromKey;
        // Destroyed handlers are dropped silently, enabled ones stay, and disabled ones are
        // dropped but noted for a release. A handler dropped here gets nothing more from this
        // press, even if enabled again.
        std::erase_if(press.handlers, [&](const Ref<Component>& ref) {
            if (!ref.alive()) return true;
            if (live(dynamic_cast<Behaviour*>(ref.get()))) return false;
            lost.emplace_back(cancel, ref);
            return true;
        });
    }
    // Delivered after the walk (a release may press or reload), and though the
    // handler no longer routes: its release must still run.
    for (const auto& [cancel, ref] : lost)
        if (Component* c = ref.get())
            FaultGuard::run(c, "pointer up", [&] { dynamic_cast<PointerHandler*>(c)->onPointerUp(cancel); });
}

void UiSystem::routeDown(const PointerEvent& e, SceneObject* requiredReceiver, bool bareKey)
{
    if (presses_.count(e.fingerId)) {  // a lost release: finish the old press first
        PointerEvent cancel = e;
        cancel.kind = PointerEvent::Kind::Cancel;
        routePointer(cancel);
    }
    Press p;
    p.pressPosition = p.position = e.position;
    p.fromKey = e.fromKey;
    PointerEvent down = e;
    down.pressPosition = e.position;
    // Asked before the event system and the widgets, so it can take a press even when no event
    // system is present.
    if (interceptor_ && interceptor_(down)) {
        p.intercepted = true;
        presses_[e.fingerId] = std::move(p);
        return;
    }
    if (!eventSystemPresent()) {
        // A finger's press is kept without handlers. A key's is not, which tells routeKey that
        // nothing was pressed.
        if (!e.fromKey) presses_[e.fingerId] = std::move(p);
        return;
    }
    SceneObject* receiver = receiverAt(e.position);
    if (requiredReceiver && receiver != requiredReceiver) {
        // covered: a key presses nothing else; a binding that draws nothing has only to be uncovered
        if (!bareKey || widgetAt(e.position)) return;
        receiver = requiredReceiver;
    }
    if (receiver) {
        p.receiver = receiver;
        p.handlers = handlersOn(*receiver);
    }
    // The press is stored before the handlers run, so they can query it or end it. They are called
    // from a copy, as the stored press may be gone by the time the first returns.
    const auto handlers = p.handlers;
    presses_[e.fingerId] = std::move(p);
    deliver(handlers, "pointer down", [&](PointerHandler& h) { h.onPointerDown(down); });
}

void UiSystem::routePointer(const PointerEvent& e)
{
    if (e.kind == PointerEvent::Kind::Down) {
        routeDown(e, nullptr, false);
        return;
    }
    auto it = presses_.find(e.fingerId);
    // Moves and releases without a recorded press are ignored.
    if (it == presses_.end()) return;
    PointerEvent ev = e;
    ev.pressPosition = it->second.pressPosition;
    ev.fromKey = it->second.fromKey;
    it->second.position = e.position;
    if (e.kind == PointerEvent::Kind::Move) {
        if (it->second.intercepted) {
            if (interceptor_) interceptor_(ev);
            return;
        }
        const auto handlers = it->second.handlers;
        deliver(handlers, "pointer move", [&](PointerHandler& h) { h.onPointerMove(ev); });
        return;
    }
    // Taken out of the map before any handler runs, so a handler may start a new press with the
    // same finger id.
    const Press p = std::move(it->second);
    presses_.erase(it);
    if (p.intercepted) {
        if (interceptor_) interceptor_(ev);
        return;
    }
    deliver(p.handlers, "pointer up", [&](PointerHandler& h) { h.onPointerUp(ev); });
    // A click needs a real release, not a cancel, with the same receiver still topmost under the
    // pointer. Sliding off a button before letting go gives the release but no click.
    if (e.kind != PointerEvent::Kind::Up || !p.receiver.alive()) return;
    if (!eventSystemPresent() || receiverAt(e.position) != p.receiver.get()) return;
    deliver(p.handlers, "click", [&](PointerHandler& h) { h.onPointerClick(ev); });
}

void UiSystem::routeKey(const KeyEvent& k)
{
    if (!k.down) {
        for (auto it = keyFingers_.begin(); it != keyFingers_.end();) {
            // One key may hold several widgets, so each entry for this key is released, not just
            // the first.
            if (it->first.second != int(k.key)) {
                ++it;
                continue;
            }
            const int id = it->second;
            it = keyFingers_.erase(it);
            auto press = presses_.find(id);
            if (press == presses_.end()) continue;
            PointerEvent up;
            up.kind = PointerEvent::Kind::Up;
            up.fingerId = id;
            up.fromKey = true;
            up.position = press->second.position;
            if (SceneObject* o = press->second.receiver.get())
                if (ScreenRect* r = ScreenRect::of(o->transform())) {
                    r->ensureLaidOut();
                    // Released at the receiver's present centre, so a widget that moved while the
                    // key was held can still be clicked.
                    up.position = r->screenCenter();
                }
            routePointer(up);
        }
        return;
    }
    if (!eventSystemPresent()) return;
    std::erase_if(widgetKeys_, [](const Ref<WidgetKeys>& r) { return !r.alive(); });
    // Looped over as a copy, since a handler called below may register more key bindings.
    const auto keys = widgetKeys_;
    for (const auto& ref : keys) {
        WidgetKeys* w = ref.get();
        if (!live(w) || std::find(w->keys().begin(), w->keys().end(), k.key) == w->keys().end()) continue;
        const auto slot = std::make_pair(keyOf(w->handle()), int(k.key));
        // The key already holds this widget, so a repeated key down does not press it again.
        if (keyFingers_.count(slot)) continue;
        ScreenRect* r = ScreenRect::of(w->transform());
        SceneObject* receiver = receiverFrom(&w->object());
        if (!r || !receiver) continue;
        r->ensureLaidOut();
        PointerEvent down;
        down.kind = PointerEvent::Kind::Down;
        down.fingerId = nextKeyFinger_;
        // Wraps to the first key id instead of overflowing. A fresh id for each attempt keeps
        // presses from different keys apart.
        nextKeyFinger_ = nextKeyFinger_ == std::numeric_limits<int>::max() ? kKeyFingerFirst : nextKeyFinger_ + 1;
        down.position = r->screenCenter();
        down.fromKey = true;
        // A widget that draws no hit target can never be found by a hit test, so for it routeDown
        // asks only that nothing covers the point.
        routeDown(down, receiver, !drawsHitTarget(w->object()));
        // Remembered only if the press was recorded and still stands. A covered widget leaves no
        // entry, so the key's release has nothing to end.
        if (presses_.count(down.fingerId)) keyFingers_[slot] = down.fingerId;
    }
}

} // namespace eng
