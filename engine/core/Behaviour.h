#pragma once
// A component with an enabled flag and lifecycle notifications. The hooks are
// protected virtuals with empty defaults; the engine only dispatches a hook to
// classes that override it (see ClassRegistry). Order within a frame lives in
// Engine::runFrame.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>

namespace eng {

struct Collision;
class Collider;
class Dispatcher;

// The dispatcher's bookkeeping of one behaviour; a copy has had no
// notification yet and is in no dispatch list.
struct BehaviourDispatch {
    bool enableDelivered_ = false;  // onEnable sent, onDisable owed
    bool started_ = false;
    bool everEnabled_ = false;      // fully created: owed an onDestroy
    uint32_t hooks_ = 0;            // copied from the class on attach
    int slots_[5] = {-1, -1, -1, -1, -1};  // positions in the dispatch lists
};

class Behaviour : public Component, private NotCopied<BehaviourDispatch> {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) = default;
    ~Behaviour() override = default;

    bool enabled() const { return enabled_; }
    // Enabling an active object's behaviour sends onEnable (and later onStart).
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this behaviour: it runs at once up to its first
    // wait, and ends when this object is deactivated or destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    // Calls the registered operation `op` of this component after `seconds` of
    // scaled game time.
    void invoke(const std::string& op, float seconds);

protected:
    // Created: once, when the object is first active (scene load, instantiation
    // or activation). Other objects of the same load may not be created yet.
    virtual void onCreate() {}
    // Enabled: after onCreate, and each time the component or its object comes back.
    virtual void onEnable() {}
    // First frame: before the first onUpdate; every object of a load exists.
    virtual void onStart() {}
    virtual void onUpdate() {}
    // Each physics step (0.02 s), before the simulation.
    virtual void onFixedUpdate() {}
    // After every behaviour's onUpdate and the routines.
    virtual void onLateUpdate() {}
    // The immediate-mode overlay pass, after rendering.
    virtual void onOverlay() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onDisable() {}
    // Before the object is freed (only for components that were fully created).
    virtual void onDestroy() {}
    // paused: the application went to the background (true) or came back (false).
    virtual void onApplicationPause(bool paused) { (void)paused; }
    virtual void onApplicationQuit() {}

private:
    friend class SceneObject;
    friend class Dispatcher;
    void deliverEnable();
    void deliverDisable();
    template <class T> friend struct HookProbe;
    bool enabled_ = true;
};

} // namespace eng
