#pragma once
// Sends the per-frame hooks to the behaviours that override them, and wraps
// every call from the engine into game code in a fault guard.
#include "engine/core/Fault.h"

#include <string>
#include <vector>

namespace eng {

class Behaviour;
class Component;
struct Collision;
class Collider;
class SceneObject;

enum Hook : uint32_t {
    HookStart = 1u << 0,
    HookUpdate = 1u << 1,
    HookFixedUpdate = 1u << 2,
    HookLateUpdate = 1u << 3,
    HookOverlay = 1u << 4,
    HookCollision = 1u << 5,
    HookTriggerEnter = 1u << 6,
    HookTriggerExit = 1u << 7,
    HookPause = 1u << 8,
    HookQuit = 1u << 9,
};

class Dispatcher {
public:
    // Runs f; a Fault (or any exception) is logged with where it happened and
    // the frame goes on. Returns false when f stopped on a fault.
    template <class F>
    static bool guard(const Component* c, const char* step, F&& f)
    {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            reportFault(c, step, e.what());
            return false;
        }
    }
    static void reportFault(const Component* c, const char* step, const char* what);

    // Frame passes.
    void runStarts();
    void runUpdates();
    void runFixedUpdates();
    void runLateUpdates();
    void runOverlays();
    void broadcastPause(bool paused);
    void broadcastQuit();

    // Contact notifications to the behaviours of `target` while it is active,
    // disabled ones included (the enabled flag gates only the frame steps).
    void collisionEnter(SceneObject& target, const Collision& c);
    void triggerEnter(SceneObject& target, Collider& other);
    void triggerExit(SceneObject& target, Collider& other);

    // Bookkeeping from Behaviour / SceneObject.
    void enlist(Behaviour& b);
    void delist(Behaviour& b);
    size_t updateCount() const { return lists_[1].live; }

private:
    struct List {
        std::vector<Behaviour*> items;
        size_t live = 0;
        bool dirty = false;
    };
    void compact(int which);
    template <class F> void run(int which, const char* step, F&& call);
    // 0 start, 1 update, 2 fixed, 3 late, 4 overlay
    List lists_[5];
    int walking_ = 0;
};

} // namespace eng
