#pragma once
// An object of a scene: name, tag, active flag, a place in the hierarchy and
// the components it owns (the first is always its Transform). Parents own
// their children; a scene owns its root objects.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace eng {

class Scene;
class Transform;
class Behaviour;

class SceneObject : public Entity {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    // Exact, case-sensitive.
    bool compareTag(const std::string& t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    // Itself and every parent active (and not a template).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation sends created/enabled notifications to components that have
    // not had them; deactivation sends disabled and ends their routines.
    void setActive(bool on);

    Transform& transform() const { return *transform_; }
    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject& child(size_t i) const;  // Fault when i is outside
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // Moves this object under `parent` (nullptr: a root of its scene), as the
    // last child. keepWorldPose keeps where it stands in the world.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    int siblingIndex() const;
    bool isChildOf(const SceneObject& ancestor) const;  // itself counts
    Scene* scene() const { return scene_; }
    // "/Root/Child/Grandchild", for messages.
    std::string path() const;
    // A descendant by relative path "A/B"; nullptr if none.
    SceneObject* find(const std::string& relativePath) const;

    bool isTemplate() const { return template_; }
    bool destroyPending() const { return destroyPending_; }

    // Components.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Its behaviours whose class takes collision or trigger calls, in component
    // order: what a contact visits, however many other components there are.
    const std::vector<Behaviour*>& contactReceivers() const { return contactReceivers_; }
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInParent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;
    // Adds a component of a registered (or registrable) class.
    template <class T> T& addComponent();
    Component& addComponent(std::unique_ptr<Component> c);
    // Replaces the Transform (by a screen rectangle, or a copy), pose included;
    // only while building, before any component holds a Ref to the old one.
    void replaceTransform(std::unique_ptr<Transform> t);

    // Tree building for loaders and instantiation; no notifications.
    SceneObject& adoptChild(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> releaseChild(SceneObject& child);

private:
    friend class SceneManager;
    friend class Scene;
    friend class Behaviour;
    void attach(Component& c);
    void refreshActive();
    void activateComponents();
    void deactivateComponents();
    void setSceneRecursive(Scene* s);
    void markTemplate();
    void markDestroyRecursive();
    void sendDestroy();

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroyPending_ = false;
    bool live_ = false;  // belongs to a running scene (not still being built)
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> contactReceivers_;
};

// ---- templates ----

template <class T>
T* SceneObject::getComponent() const
{
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const
{
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getComponentInParent() const
{
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy_ && !template_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
        if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->getComponentsInChildren(out, includeInactive);
}

template <class T> T* Component::getComponent() const { return object_->getComponent<T>(); }
template <class T> T* Component::getComponentInParent() const { return object_->getComponentInParent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const
{
    return object_->getComponentInChildren<T>(includeInactive);
}

} // namespace eng
