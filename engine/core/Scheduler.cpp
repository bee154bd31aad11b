/*
 * Runs coroutines and delayed calls on behalf of behaviours. An awaiter writes its condition into
 * the promise of the suspended routine; resumeAll tests it and steps those that are ready, then
 * makes the timed calls that are due. Ended entries are only marked dead, and compact removes them
 * once no walk is in progress, so indices hold while callbacks start or stop routines.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/FaultGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/internal/HandleTable.h"

#include <algorithm>

namespace eng {

void NextFrameAwaiter::await_suspend(Routine::Handle h) const
{
    // The current frame is stored and ready wants a later one: a wait begun in frame 10 can end in
    // frame 11 at the earliest.
    h.promise().wait = {RoutineWait::Kind::Frame, Engine::current().time().frameCount, 0.0, {}};
}

void SecondsAwaiter::await_suspend(Routine::Handle h) const
{
    // The end time is fixed here: 0.5 seconds awaited at time 5.0 gives 5.5. Even zero seconds
    // waits for a later frame.
    h.promise().wait = {RoutineWait::Kind::Seconds, Engine::current().time().frameCount,
                        Engine::current().time().time + double(seconds), {}};
}

void UntilAwaiter::await_suspend(Routine::Handle h)
{
    h.promise().wait = {RoutineWait::Kind::Until, Engine::current().time().frameCount, 0.0, std::move(predicate)};
}

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear()
{
    for (Record& r : records_)
        if (r.root) r.root.destroy();
    records_.clear();
    timed_.clear();
}

size_t Scheduler::routineCount() const
{
    return size_t(std::count_if(records_.begin(), records_.end(), [](const Record& r) { return !r.dead; }));
}

// A routine awaiting another is held up by the deepest one, so its wait is tested and it is the
// one resumed.
Routine::Handle Scheduler::innermost(Routine::Handle h)
{
    while (h.promise().child) h = h.promise().child;
    return h;
}

// Runs the routine at once, up to its first suspension, so it may already be over when the id is
// returned. An invalid routine gives 0. The raised walking_ keeps a nested start from compacting
// the list under step.
RoutineId Scheduler::start(Behaviour& owner, Routine routine)
{
    if (!routine.valid()) return 0;
    Record r;
    r.id = nextId_++;
    r.owner = owner.handle();
    r.ownerObject = &owner.object();
    r.root = routine.release();
    records_.push_back(r);
    const RoutineId id = r.id;
    ++walking_;
    step(records_.size() - 1, records_.back().root);
    --walking_;
    if (!walking_) compact();
    return id;
}

void Scheduler::step(size_t index, Routine::Handle h)
{
    records_[index].running = true;
    h.promise().wait = {};
    h.resume();
    Record& r = records_[index];  // re-read: the vector may have grown
    r.running = false;
    // A stop requested during the run is carried out only now, since a coroutine may be destroyed
    // only while suspended.
    if (r.root.done() || r.stopRequested) finish(r);
}

void Scheduler::finish(Record& r)
{
    // An error is reported only when the routine ended by itself, not after a stop request.
    if (r.root && r.root.done() && r.root.promise().error && !r.stopRequested) {
        auto* owner = static_cast<Behaviour*>(Engine::current().handles().get(r.owner));
        try {
            std::rethrow_exception(r.root.promise().error);
        } catch (const std::exception& e) {
            FaultGuard::report(owner, "routine", e.what());
        } catch (...) {
            FaultGuard::report(owner, "routine", "unknown error");
        }
    }
    if (r.root) r.root.destroy();
    r.root = {};
    r.dead = true;
}

bool Scheduler::ready(const Routine::Handle& h, uint64_t frame, double now)
{
    RoutineWait& w = h.promise().wait;
    switch (w.kind) {
    case RoutineWait::Kind::None: return true;
    case RoutineWait::Kind::Frame: return frame > w.frame;
    // The small margin absorbs rounding: a wait until 2.0 passes at 1.9999995.
    case RoutineWait::Kind::Seconds: return frame > w.frame && now + 1e-6 >= w.until;
    case RoutineWait::Kind::Until: return frame > w.frame && w.predicate && w.predicate();
    }
    return true;
}

void Scheduler::resumeAll()
{
    const uint64_t frame = Engine::current().time().frameCount;
    const double now = Engine::current().time().time;
    ++walking_;
    // Routines started during this walk lie beyond n. They have had their first step in start and
    // are next looked at in the following call.
    const size_t n = records_.size();
    for (size_t i = 0; i < n; ++i) {
        if (records_[i].dead) continue;
        Routine::Handle h = innermost(records_[i].root);
        bool go = false;
        auto* owner = static_cast<Behaviour*>(Engine::current().handles().get(records_[i].owner));
        // The handle no longer resolves, so the owner is gone and its routine ends without another
        // step.
        if (!owner) {
            finish(records_[i]);
            continue;
        }
        // The predicate is game code, hence the guard; when the guarded test fails, the routine
        // ends instead of being tried again.
        if (!FaultGuard::run(owner, "routine wait", [&] { go = ready(h, frame, now); })) {
            finish(records_[i]);
            continue;
        }
        if (go) step(i, h);
    }
    for (size_t i = 0; i < timed_.size(); ++i) {
        if (timed_[i].dead || now + 1e-6 < timed_[i].due) continue;
        // Marked before the call, so it runs once. The name is copied because the called method
        // may invoke again and make timed_ reallocate.
        timed_[i].dead = true;
        auto* owner = static_cast<Behaviour*>(Engine::current().handles().get(timed_[i].owner));
        if (!owner) continue;
        const std::string op = timed_[i].op;
        FaultGuard::run(owner, "timed call", [&] { Engine::current().classes().call(*owner, op); });
    }
    --walking_;
    if (!walking_) compact();
}

void Scheduler::stop(RoutineId id)
{
    for (Record& r : records_) {
        if (r.id != id || r.dead) continue;
        if (r.running) r.stopRequested = true;
        else finish(r);
    }
}

void Scheduler::stopOwnedBy(const Behaviour& owner)
{
    for (Record& r : records_) {
        if (r.dead || r.owner != owner.handle()) continue;
        r.stopRequested = true;  // a running one finishes when it suspends
        if (!r.running) finish(r);
    }
}

void Scheduler::stopOwnedByObject(const SceneObject& object)
{
    for (Record& r : records_) {
        if (r.dead || r.ownerObject != &object) continue;
        r.stopRequested = true;
        if (!r.running) finish(r);
    }
}

void Scheduler::invoke(Behaviour& owner, std::string op, float secondsFromNow)
{
    timed_.push_back({owner.handle(), std::move(op), Engine::current().time().time + double(secondsFromNow), false});
}

void Scheduler::cancelInvokes(const Behaviour& owner)
{
    // Only marked, as this may be called from within the walk over timed_.
    for (TimedCall& t : timed_)
        if (t.owner == owner.handle()) t.dead = true;
}

// Shifts indices, so it must run only while walking_ is 0. The remaining entries keep their order.
void Scheduler::compact()
{
    records_.erase(std::remove_if(records_.begin(), records_.end(), [](const Record& r) { return r.dead; }),
                   records_.end());
    timed_.erase(std::remove_if(timed_.begin(), timed_.end(), [](const TimedCall& t) { return t.dead; }),
                 timed_.end());
}

} // namespace eng
