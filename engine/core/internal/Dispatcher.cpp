/*
 * Keeps five lists of behaviours, one waiting for their first frame and four for the per-frame
 * hooks, and makes the calls through FaultGuard. A behaviour remembers its index in each list in
 * slots_, so delist() can blank an entry without a search, and compact() later closes the gaps and
 * rewrites the indices. While walking_ is nonzero no list is compacted, which keeps the positions
 * of a running pass valid. Pause, quit and contact calls don't use the lists; they go through the
 * scene objects.
 */
#include "engine/core/internal/Dispatcher.h"

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/FaultGuard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/internal/HandleTable.h"

#include <algorithm>

namespace eng {

namespace {
// Indexed like lists_. Entry 0 is a filler, since list 0 takes behaviours by started_ and not by
// hook.
constexpr uint32_t kListHook[5] = {0, HookUpdate, HookFixedUpdate, HookLateUpdate, HookOverlay};
}

void Dispatcher::enlist(Behaviour& b)
{
    // Queued even without HookStart, because run() passes over a behaviour until runStarts() has
    // set started_.
    if (!b.started_) {
        b.slots_[0] = int(lists_[0].items.size());
        lists_[0].items.push_back(&b);
        ++lists_[0].live;
    }
    for (int k = 1; k < 5; ++k) {
        // A slot of 0 or more means it is already in that list, so enlisting again adds no second
        // entry.
        if (!(b.hooks_ & kListHook[k]) || b.slots_[k] >= 0) continue;
        b.slots_[k] = int(lists_[k].items.size());
        lists_[k].items.push_back(&b);
        ++lists_[k].live;
    }
}

void Dispatcher::delist(Behaviour& b)
{
    for (int k = 0; k < 5; ++k) {
        if (b.slots_[k] < 0) continue;
        // Blanked, not erased: erasing would shift the later entries, making their slots_ wrong
        // and a running pass skip one.
        lists_[k].items[size_t(b.slots_[k])] = nullptr;
        lists_[k].dirty = true;
        --lists_[k].live;
        b.slots_[k] = -1;
    }
    // A list is closed up once half of it is gaps (and after every pass over
    // it), so taking many behaviours out costs time linear in their number.
    if (!walking_)
        for (int k = 0; k < 5; ++k)
            if (lists_[k].items.size() > 2 * lists_[k].live + 8) compact(k);
}

// Moves the live entries forward in place and in order. The write index never passes the read
// position, so no unread entry is overwritten. The spare 8 in delist() keeps short lists from
// being closed up constantly: 20 entries are compacted at 5 live, but not at 6.
void Dispatcher::compact(int which)
{
    List& l = lists_[which];
    if (!l.dirty) return;
    size_t out = 0;
    for (Behaviour* b : l.items) {
        if (!b) continue;
        b->slots_[which] = int(out);
        l.items[out++] = b;
    }
    l.items.resize(out);
    l.dirty = false;
}

// First-frame calls, lower class order first, in batches: a behaviour enabled
// by another's first frame gets its own first frame in this pass too.
void Dispatcher::runStarts()
{
    List& l = lists_[0];
    ++walking_;
    while (l.live > 0) {
        std::vector<Behaviour*> batch;
        for (Behaviour* b : l.items)
            if (b) {
                // Cleared before the list is emptied, so a delist() during the batch doesn't write
                // to an index that is gone.
                b->slots_[0] = -1;
                batch.push_back(b);
            }
        l.items.clear();
        l.live = 0;
        l.dirty = false;
        // Stable, so equal orders keep their enlisting order. The order holds within one batch
        // only: a low-order behaviour enlisted during the batch still waits for the next one.
        std::stable_sort(batch.begin(), batch.end(), [](const Behaviour* a, const Behaviour* b) {
            return a->classInfo().firstFrameOrder < b->classInfo().firstFrameOrder;
        });
        for (Behaviour* b : batch) {
            // One skipped here keeps started_ false, so a later enlist() queues it again.
            if (b->started_ || !b->enableDelivered_ || b->object().destroyPending()) continue;
            // Set before the call, so enlisting again from inside onStart() doesn't queue a second
            // first frame.
            b->started_ = true;
            if (b->hooks_ & HookStart) FaultGuard::run(b, "first frame", [b] { b->onStart(); });
        }
    }
    --walking_;
}

template <class F>
void Dispatcher::run(int which, const char* step, F&& call)
{
    List& l = lists_[which];
    ++walking_;
    // The length is fixed up front: a behaviour enlisted during the pass waits for the next one.
    // Access is by index because such an addition may reallocate the vector.
    const size_t n = l.items.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = l.items[i];
        if (!b || !b->started_ || b->object().destroyPending()) continue;
        FaultGuard::run(b, step, [&] { call(b); });
    }
    --walking_;
    // Only the outermost pass compacts, and it does all five lists, since a call may have delisted
    // behaviours from any of them.
    if (!walking_)
        for (int k = 0; k < 5; ++k) compact(k);
}

// The number picks the list and must agree with the hook's place in kListHook.
void Dispatcher::runUpdates() { run(1, "per frame", [](Behaviour* b) { b->onUpdate(); }); }
void Dispatcher::runFixedUpdates() { run(2, "physics step", [](Behaviour* b) { b->onFixedUpdate(); }); }
void Dispatcher::runLateUpdates() { run(3, "late", [](Behaviour* b) { b->onLateUpdate(); }); }
void Dispatcher::runOverlays() { run(4, "overlay", [](Behaviour* b) { b->onOverlay(); }); }

namespace {
template <class F>
void eachBehaviourOf(SceneObject& o, uint32_t hook, F&& f)
{
    // The size is read again each turn, so components added by a call are reached too.
    for (size_t i = 0; i < o.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.components()[i].get());
        if (b && b->isActiveAndEnabled() && (b->classInfo().hooks & hook) && !o.destroyPending()) f(b);
    }
}

// Contacts and triggers reach every behaviour of an active object, disabled
// ones included: the enabled flag gates the frame steps, not contacts.
template <class F>
void eachContactReceiverOf(SceneObject& o, uint32_t hook, F&& f)
{
    // By index: a handler may add a receiver to the object.
    for (size_t i = 0; i < o.contactReceivers().size(); ++i) {
        Behaviour* b = o.contactReceivers()[i];
        // Tested anew for each receiver: once a handler deactivates the object or marks it for
        // destruction, the remaining ones are not called.
        if (o.activeInHierarchy() && (b->classInfo().hooks & hook) && !o.destroyPending()) f(b);
    }
}
} // namespace

void Dispatcher::broadcastPause(bool paused)
{
    // Handles are gathered before any call, so handlers may change the scene without disturbing
    // the walk. An object that has died by its turn resolves to null and is skipped.
    std::vector<Handle> targets;
    Engine::current().scenes().forEachObject([&](SceneObject& o) { targets.push_back(o.handle()); }, false);
    for (Handle h : targets)
        if (auto* o = static_cast<SceneObject*>(Engine::current().handles().get(h)))
            eachBehaviourOf(*o, HookPause, [&](Behaviour* b) {
                FaultGuard::run(b, "application paused", [&] { b->onApplicationPause(paused); });
            });
}

void Dispatcher::broadcastQuit()
{
    // Same two steps as broadcastPause(): collect handles, then resolve each just before its
    // calls.
    std::vector<Handle> targets;
    Engine::current().scenes().forEachObject([&](SceneObject& o) { targets.push_back(o.handle()); }, false);
    for (Handle h : targets)
        if (auto* o = static_cast<SceneObject*>(Engine::current().handles().get(h)))
            eachBehaviourOf(*o, HookQuit, [&](Behaviour* b) {
                FaultGuard::run(b, "application quit", [&] { b->onApplicationQuit(); });
            });
}

void Dispatcher::collisionEnter(SceneObject& target, const Collision& c)
{
    eachContactReceiverOf(target, HookCollision, [&](Behaviour* b) { FaultGuard::run(b, "collision", [&] { b->onCollisionEnter(c); }); });
}

void Dispatcher::triggerEnter(SceneObject& target, Collider& other)
{
    eachContactReceiverOf(target, HookTriggerEnter,
                    [&](Behaviour* b) { FaultGuard::run(b, "trigger enter", [&] { b->onTriggerEnter(other); }); });
}

void Dispatcher::triggerExit(SceneObject& target, Collider& other)
{
    // Enter and exit are separate hooks, so a behaviour may receive one without the other.
    eachContactReceiverOf(target, HookTriggerExit,
                    [&](Behaviour* b) { FaultGuard::run(b, "trigger exit", [&] { b->onTriggerExit(other); }); });
}

} // namespace eng
