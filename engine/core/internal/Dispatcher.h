#pragma once
// Sends the per-frame hooks and the contact notifications to the behaviours
// that override them, each call inside a FaultGuard. The engine's own: game
// code never calls it.
#include "engine/core/Hooks.h"

#include <string>
#include <vector>

namespace eng {

class Behaviour;
class Component;
struct Collision;
class Collider;
class SceneObject;

class Dispatcher {
public:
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
