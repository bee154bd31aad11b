/*
 * Builds and links the object tree and drives the lifecycle calls of its components. Linking
 * (adoptChild, releaseChild, setParent) moves ownership and keeps the parent, scene and template
 * marks of the subtree in step. Activity is derived: refreshActive combines an object's own flags
 * with its parent's result, then passes a change down to components and children. Callbacks can
 * re-enter this code, so flags are set before a callback runs and tested again after it.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/FaultGuard.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace eng {

SceneObject::SceneObject(std::string name) : name_(std::move(name))
{
    // Made through the registry like other components and stored at index 0, the slot
    // replaceTransform later overwrites. object_ is set directly, without attach.
    auto t = Engine::current().classes().create(Engine::current().classes().of<Transform>());
    transform_ = static_cast<Transform*>(t.get());
    components_.push_back(std::move(t));
    transform_->object_ = this;
}

SceneObject::~SceneObject()
{
    // Children before components, so a child never outlives the transform it hangs from.
    children_.clear();
    // These are raw pointers into components_, so they go first. Popping from the back then leaves
    // the Transform at index 0 until last.
    contactReceivers_.clear();
    while (!components_.empty()) components_.pop_back();
}

SceneObject& SceneObject::child(size_t i) const
{
    if (i >= children_.size())
        throw Fault(fmt::format("child {} of {} does not exist ({} children)", i, path(), children_.size()));
    return *children_[i];
}

std::string SceneObject::path() const
{
    std::string p = "/" + name_;
    for (const SceneObject* o = parent_; o; o = o->parent_) p = "/" + o->name_ + p;
    return p;
}

SceneObject* SceneObject::find(const std::string& relativePath) const
{
    // Siblings may share a name, so a failed branch falls through to the next match. For "A/B",
    // head is "A" and the rest "B"; if the first A has no B, a second A is still tried.
    size_t slash = relativePath.find('/');
    std::string head = relativePath.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string::npos) return c.get();
        if (SceneObject* hit = c->find(relativePath.substr(slash + 1))) return hit;
    }
    return nullptr;
}

int SceneObject::siblingIndex() const
{
    // A root without a scene searches its own children, where it can't be, and so gets -1.
    const auto& list = parent_ ? parent_->children_ : scene_ ? scene_->roots() : children_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const
{
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

SceneObject& SceneObject::adoptChild(std::unique_ptr<SceneObject> child)
{
    SceneObject& c = *child;
    c.parent_ = this;
    // Scene and template marks cover the whole subtree. Activity is not refreshed here; setParent
    // does that once the pose is settled.
    c.setSceneRecursive(scene_);
    if (template_) c.markTemplate();
    children_.push_back(std::move(child));
    if (const std::uint32_t n = c.transform_->watchedBelow_) {
        c.transform_->addWatchedAbove(n);
        c.transform_->moved();  // hangs from another pose now
    }
    return c;
}

std::unique_ptr<SceneObject> SceneObject::releaseChild(SceneObject& child)
{
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() != &child) continue;
        std::unique_ptr<SceneObject> out = std::move(*it);
        children_.erase(it);
        // Undoes the count adoptChild added, while parent_ still points at the old parent. The
        // cast to signed comes before the minus, because negating an unsigned 3 would give
        // 4294967293.
        if (const std::uint32_t n = out->transform_->watchedBelow_) out->transform_->addWatchedAbove(-std::int64_t(n));
        out->parent_ = nullptr;
        return out;
    }
    return nullptr;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose)
{
    // isChildOf counts the object itself, so this refuses both itself and its descendants as
    // parent; either would make an ownership cycle.
    if (newParent == parent_ || (newParent && newParent->isChildOf(*this))) return;
    // The world pose must be read before unlinking, since it depends on the old parents.
    const glm::vec3 pos = transform_->position();
    const glm::quat rot = transform_->rotation();
    std::unique_ptr<SceneObject> self;
    if (parent_) self = parent_->releaseChild(*this);
    else if (scene_) self = scene_->releaseRoot(*this);
    if (!self) return;
    if (newParent) newParent->adoptChild(std::move(self));
    else if (scene_) scene_->addRoot(std::move(self));
    if (keepWorldPose) {
        transform_->setPosition(pos);
        transform_->setRotation(rot);
    } else {
        transform_->moved();
    }
    refreshActive();
}

void SceneObject::setSceneRecursive(Scene* s)
{
    scene_ = s;
    for (auto& c : children_) c->setSceneRecursive(s);
}

void SceneObject::markTemplate()
{
    // Keeps the subtree inactive: refreshActive yields false for a template, so its components get
    // no created or enabled calls.
    template_ = true;
    for (auto& c : children_) c->markTemplate();
}

void SceneObject::markDestroyRecursive()
{
    // Set on the whole subtree; activateComponents stops as soon as it sees the mark.
    destroyPending_ = true;
    for (auto& c : children_) c->markDestroyRecursive();
}

void SceneObject::attach(Component& c)
{
    c.object_ = this;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // Needs class_ to be set already, because the hooks that decide on a place in
        // contactReceivers_ come from it.
        b->hooks_ = c.class_ ? c.class_->hooks : 0;
        if (b->hooks_ & (HookCollision | HookTriggerEnter | HookTriggerExit)) contactReceivers_.push_back(b);
    }
}

Component& SceneObject::addComponent(std::unique_ptr<Component> c)
{
    ClassRegistry& reg = Engine::current().classes();
    if (!c->class_) c->class_ = reg.find(typeid(*c));
    Component& ref = *c;
    // Stored before its required classes are looked at, so two classes that require each other end
    // the recursion: the second finds the first already present. ref stays valid when the vector
    // grows, as only the owning pointers move.
    components_.push_back(std::move(c));
    attach(ref);
    if (ref.class_)
        for (const ClassInfo* needed : ref.class_->required) {
            bool has = false;
            for (const auto& existing : components_)
                if (existing->class_ == needed || (existing->class_ && existing->class_->type == needed->type))
                    has = true;
            if (!has) addComponent(reg.create(*needed));
        }
    // On a running, active object the new component gets its calls at once; otherwise they wait
    // for refreshActive.
    if (live_ && activeInHierarchy_) activateComponents();
    return ref;
}

void SceneObject::replaceTransform(std::unique_ptr<Transform> t)
{
    if (!t->class_) t->class_ = Engine::current().classes().find(typeid(*t));
    transform_ = t.get();
    components_[0] = std::move(t);
    attach(*transform_);
}

void SceneObject::refreshActive()
{
    // Takes the parent's cached result, so parents must be refreshed before children. Without a
    // change the walk stops here, and the subtree keeps its state.
    const bool should = live_ && activeSelf_ && !template_ && (!parent_ || parent_->activeInHierarchy_);
    if (should == activeInHierarchy_) return;
    activeInHierarchy_ = should;
    // The callbacks may move children elsewhere (kept across loads, reparented):
    // walk a copy and skip those that left, whose new place refreshes them.
    std::vector<SceneObject*> kids;
    for (const auto& c : children_) kids.push_back(c.get());
    if (should) {
        activateComponents();
        for (SceneObject* c : kids) {
            if (!activeInHierarchy_) break;  // a callback switched us off again
            if (c->parent_ == this) c->refreshActive();
        }
    } else {
        deactivateComponents();
        for (SceneObject* c : kids)
            if (c->parent_ == this) c->refreshActive();
    }
}

void SceneObject::setActive(bool on)
{
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshActive();
}

void SceneObject::activateComponents()
{
    // Walks by index and rereads the size, because onCreate may add components. Created and
    // enabled calls interleave: the first component gets both before the second gets either. A
    // disabled behaviour is created but not enabled.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_ || destroyPending_) return;
        Component* c = components_[i].get();
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!c->created_) {
            // Set before the call, so a nested activation from inside onCreate doesn't create it
            // twice.
            c->created_ = true;
            if (b) FaultGuard::run(b, "created", [b] { b->onCreate(); });
        }
        if (b && b->enabled_ && !b->enableDelivered_ && activeInHierarchy_ && !destroyPending_) b->deliverEnable();
    }
}

void SceneObject::deactivateComponents()
{
    // Routines end before the disabled calls go out. One that is running now, perhaps the caller
    // of setActive, is only marked and ends when it suspends.
    Engine::current().scheduler().stopOwnedByObject(*this);
    for (size_t i = 0; i < components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()); b && b->enableDelivered_) b->deliverDisable();
}

void SceneObject::sendDestroy()
{
    // Children are told first, while this object's behaviours have not yet had their own disabled
    // and destroyed calls.
    for (auto& c : children_) c->sendDestroy();
    Scheduler& sched = Engine::current().scheduler();
    sched.stopOwnedByObject(*this);
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(components_[i].get());
        if (!b) continue;
        if (b->enableDelivered_) b->deliverDisable();
        // A behaviour without this flag gets no onDestroy. Clearing it first keeps a repeated call
        // from sending onDestroy twice.
        if (b->everEnabled_) {
            b->everEnabled_ = false;
            FaultGuard::run(b, "destroyed", [b] { b->onDestroy(); });
        }
        sched.cancelInvokes(*b);
    }
    sched.stopOwnedByObject(*this);  // a routine started by onDisable/onDestroy
    activeInHierarchy_ = false;
    live_ = false;
}

} // namespace eng
