/*
 * Turns changes of a behaviour's enabled flag into onEnable and onDisable calls, and hands its
 * routines and timed calls to the engine's scheduler. enableDelivered_ records which of the two
 * hooks went out last, so they alternate.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/FaultGuard.h"
#include "engine/core/internal/Dispatcher.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scheduler.h"

namespace eng {

bool Behaviour::isActiveAndEnabled() const { return enableDelivered_; }

void Behaviour::setEnabled(bool on)
{
    // The flag is stored even when no hook can be sent, as on an inactive object.
    if (enabled_ == on) return;
    enabled_ = on;
    SceneObject& o = object();
    if (!o.activeInHierarchy() || o.destroyPending() || !created_) return;
    if (on && !enableDelivered_) deliverEnable();
    else if (!on && enableDelivered_) deliverDisable();
}

void Behaviour::deliverEnable()
{
    // State and dispatch lists are updated before the hook runs, so an onEnable that disables its
    // own behaviour finds enableDelivered_ set and gets its onDisable.
    enableDelivered_ = true;
    everEnabled_ = true;
    Engine::current().dispatcher().enlist(*this);
    FaultGuard::run(this, "enabled", [this] { onEnable(); });
}

void Behaviour::deliverDisable()
{
    enableDelivered_ = false;
    Engine::current().dispatcher().delist(*this);
    FaultGuard::run(this, "disabled", [this] { onDisable(); });
}

RoutineId Behaviour::startRoutine(Routine routine)
{
    // Only the object's activity counts: a disabled behaviour on an active object can still start
    // one.
    if (!object().activeInHierarchy()) {
        Log::format("Fault in {} on {}: a routine cannot start on an inactive object", className(),
                    object().path());
        return 0;
    }
    return Engine::current().scheduler().start(*this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineId id) { Engine::current().scheduler().stop(id); }
void Behaviour::stopAllRoutines() { Engine::current().scheduler().stopOwnedBy(*this); }

void Behaviour::invoke(const std::string& op, float secondsFromNow)
{
    Engine::current().scheduler().invoke(*this, op, secondsFromNow);
}

} // namespace eng
