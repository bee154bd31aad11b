#pragma once
// A part of a scene object: data and behaviour the object owns. Components are
// made by the class registry (scene data) or SceneObject::addComponent.
#include "engine/core/Entity.h"
#include "engine/core/NotCopied.h"

#include <string>
#include <vector>

namespace eng {

class SceneObject;
class Transform;
struct ClassInfo;

// Where a component is attached; a copy (template instantiation) belongs to
// no object until it is attached.
struct ComponentAttachment {
    SceneObject* object_ = nullptr;
    const ClassInfo* class_ = nullptr;
    bool created_ = false;  // onCreate delivered
};

class Component : public Entity, private NotCopied<ComponentAttachment> {
public:
    Component() = default;
    Component(const Component& other) = default;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(const std::string& tag) const;

    // The registry entry of this component's class (name, fields, operations).
    const ClassInfo& classInfo() const { return *class_; }
    const std::string& className() const;

    // Searches on the same object, then up the parents (nearest first), or
    // down the children (depth first). Defined in SceneObject.h.
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInParent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;

private:
    friend class SceneObject;
    friend class ClassRegistry;
    friend class Behaviour;
    friend class SceneManager;
};

} // namespace eng
