#pragma once
// Every component class by name: how to make and copy it, its fields (so
// scene data can set them) and its public operations (so widget bindings and
// timed calls can call them by name). Classes describe themselves once:
//
//   registry.add<Movement>("Movement")
//       .field("Max_Speed", &Movement::Max_Speed).range(6, 20)
//       .op("Run_car", &Movement::Run_car);
#include "engine/core/Behaviour.h"
#include "engine/core/FaultGuard.h"
#include "engine/core/Hooks.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace eng {

struct FieldInfo {
    std::string name;
    const char* qualified = "";  // "Class.field", the label of its Refs (interned)
    std::function<bool(Component&, const nlohmann::json&, LoadContext&, std::string&)> read;
    // The value as scene data would give it; empty for fields holding Refs.
    std::function<nlohmann::json(const Component&)> write;
    std::function<void(Component&, const RemapFn&)> remap;   // empty: holds no Ref
    std::function<void(Component&, const char*)> label;       // empty: holds no Ref
    std::function<std::optional<double>(const Component&)> number;  // for range checks
    // Vectors: the lowest and highest entry, for range checks of every entry.
    std::function<std::pair<double, double>(const Component&)> bounds;
    std::optional<std::pair<double, double>> range;
};

struct OpInfo {
    std::string name;
    std::function<void(Component&)> call;                       // no argument
    std::function<void(Component&, Ref<SceneObject>)> callWith;  // one scene object
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty: abstract
    std::function<std::unique_ptr<Component>(const Component&)> clone;  // empty: not copyable
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<const ClassInfo*> required;  // added to an object that lacks them
    uint32_t hooks = 0;
    int firstFrameOrder = 0;  // lower first, among first-frame calls of one frame
    bool isTransform = false;

    const FieldInfo* field(const std::string& n) const;
    const OpInfo* op(const std::string& n) const;
};

// Which hooks a class overrides. `&Probe::onUpdate` names the member through a
// class derived from T, so protected overrides are visible; its type names the
// class that declared it.
template <class T>
struct HookProbe : T {
    static constexpr uint32_t mask()
    {
        uint32_t m = 0;
        if (!std::is_same_v<decltype(&HookProbe::onStart), void (Behaviour::*)()>) m |= HookStart;
        if (!std::is_same_v<decltype(&HookProbe::onUpdate), void (Behaviour::*)()>) m |= HookUpdate;
        if (!std::is_same_v<decltype(&HookProbe::onFixedUpdate), void (Behaviour::*)()>) m |= HookFixedUpdate;
        if (!std::is_same_v<decltype(&HookProbe::onLateUpdate), void (Behaviour::*)()>) m |= HookLateUpdate;
        if (!std::is_same_v<decltype(&HookProbe::onOverlay), void (Behaviour::*)()>) m |= HookOverlay;
        if (!std::is_same_v<decltype(&HookProbe::onCollisionEnter), void (Behaviour::*)(const Collision&)>)
            m |= HookCollision;
        if (!std::is_same_v<decltype(&HookProbe::onTriggerEnter), void (Behaviour::*)(Collider&)>)
            m |= HookTriggerEnter;
        if (!std::is_same_v<decltype(&HookProbe::onTriggerExit), void (Behaviour::*)(Collider&)>)
            m |= HookTriggerExit;
        if (!std::is_same_v<decltype(&HookProbe::onApplicationPause), void (Behaviour::*)(bool)>) m |= HookPause;
        if (!std::is_same_v<decltype(&HookProbe::onApplicationQuit), void (Behaviour::*)()>) m |= HookQuit;
        return m;
    }
};

class ClassRegistry;

template <class T>
class ClassBuilder {
public:
    ClassBuilder(ClassRegistry& r, ClassInfo& info) : registry_(r), info_(info) {}

    template <class M>
    ClassBuilder& field(const std::string& name, M T::*member);
    // Numeric range the loader enforces on the field just added (on every
    // entry of a vector).
    ClassBuilder& range(double lo, double hi)
    {
        info_.fields.back().range = std::make_pair(lo, hi);
        return *this;
    }
    ClassBuilder& op(const std::string& name, void (T::*fn)())
    {
        info_.ops.push_back({name, [fn](Component& c) { (static_cast<T&>(c).*fn)(); }, {}});
        return *this;
    }
    ClassBuilder& op(const std::string& name, void (T::*fn)(Ref<SceneObject>))
    {
        info_.ops.push_back({name, {}, [fn](Component& c, Ref<SceneObject> o) { (static_cast<T&>(c).*fn)(o); }});
        return *this;
    }
    // Fields and operations of a registered base class.
    template <class B>
    ClassBuilder& inherits();
    // Adding this class to an object also adds an R if the object has none.
    template <class R>
    ClassBuilder& requireComponent();
    ClassBuilder& firstFrameOrder(int order)
    {
        info_.firstFrameOrder = order;
        return *this;
    }
    ClassInfo& info() { return info_; }

private:
    ClassRegistry& registry_;
    ClassInfo& info_;
};

class ClassRegistry {
public:
    // Registers T under `name` (or returns its entry to extend).
    template <class T>
    ClassBuilder<T> add(const std::string& name);
    // T's entry, made with a generated name if T was never added.
    template <class T>
    const ClassInfo& of();
    const ClassInfo* find(const std::string& name) const;
    const ClassInfo* find(std::type_index t) const;
    std::vector<std::string> names() const;

    // Makes a component of the class and stamps its Ref fields with their names.
    std::unique_ptr<Component> create(const ClassInfo& info) const;
    std::unique_ptr<Component> clone(const Component& c) const;
    // Calls the operation `op` on c; false (and a log line) if c has none.
    bool call(Component& c, const std::string& op, Ref<SceneObject> argument = {}) const;
    void stamp(Component& c) const;
    // A stable copy of s for the life of the registry.
    const char* intern(std::string s)
    {
        strings_.push_back(std::move(s));
        return strings_.back().c_str();
    }

private:
    template <class T>
    ClassInfo& entry(const std::string& name);
    std::map<std::type_index, std::unique_ptr<ClassInfo>> byType_;
    std::map<std::string, ClassInfo*> byName_;
    std::deque<std::string> strings_;
};

// ---- templates ----

template <class T>
T& SceneObject::addComponent()
{
    ClassRegistry& reg = Engine::current().classes();
    return static_cast<T&>(addComponent(reg.create(reg.of<T>())));
}

template <class T>
T* refTargetOn(SceneObject* o)
{
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) return o;
    else return o->getComponent<T>();
}

template <class T>
ClassInfo& ClassRegistry::entry(const std::string& name)
{
    auto it = byType_.find(typeid(T));
    if (it != byType_.end()) {
        if (!name.empty() && it->second->name != name) {
            byName_.erase(it->second->name);
            it->second->name = name;
            byName_[name] = it->second.get();
        }
        return *it->second;
    }
    auto info = std::make_unique<ClassInfo>();
    info->name = name.empty() ? prettyTypeName(typeid(T)) : name;
    info->type = typeid(T);
    // Abstract bases are registered for their fields only; they make nothing.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
        info->clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
    if constexpr (std::is_base_of_v<Behaviour, T>) info->hooks = HookProbe<T>::mask();
    info->isTransform = std::is_base_of_v<Transform, T>;
    ClassInfo& ref = *info;
    byName_[ref.name] = &ref;
    byType_[typeid(T)] = std::move(info);
    return ref;
}

template <class T>
ClassBuilder<T> ClassRegistry::add(const std::string& name)
{
    return ClassBuilder<T>(*this, entry<T>(name));
}

template <class T>
const ClassInfo& ClassRegistry::of()
{
    auto it = byType_.find(typeid(T));
    if (it != byType_.end()) return *it->second;
    return entry<T>({});
}

template <class T>
template <class M>
ClassBuilder<T>& ClassBuilder<T>::field(const std::string& name, M T::*member)
{
    using Codec = FieldCodec<M>;
    FieldInfo f;
    f.name = name;
    f.qualified = registry_.intern(info_.name + "." + name);
    f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx, std::string& err) {
        return Codec::read(j, static_cast<T&>(c).*member, ctx, err);
    };
    if constexpr (requires(const M& m) { Codec::write(m); })
        f.write = [member](const Component& c) { return nlohmann::json(Codec::write(static_cast<const T&>(c).*member)); };
    if constexpr (requires(M& m, const RemapFn& fn) { Codec::remap(m, fn); })
        f.remap = [member](Component& c, const RemapFn& fn) { Codec::remap(static_cast<T&>(c).*member, fn); };
    if constexpr (requires(M& m, const char* n) { Codec::label(m, n); })
        f.label = [member](Component& c, const char* n) { Codec::label(static_cast<T&>(c).*member, n); };
    if constexpr (requires(const M& m) { Codec::number(m); })
        f.number = [member](const Component& c) -> std::optional<double> {
            return Codec::number(static_cast<const T&>(c).*member);
        };
    if constexpr (requires(const M& m) { Codec::bounds(m); })
        f.bounds = [member](const Component& c) { return Codec::bounds(static_cast<const T&>(c).*member); };
    // Replace a field of the same name (a subclass re-describing it).
    for (auto& existing : info_.fields)
        if (existing.name == name) {
            existing = std::move(f);
            return *this;
        }
    info_.fields.push_back(std::move(f));
    return *this;
}

template <class T>
template <class B>
ClassBuilder<T>& ClassBuilder<T>::inherits()
{
    static_assert(std::is_base_of_v<B, T>);
    const ClassInfo& base = registry_.template of<B>();
    for (const FieldInfo& f : base.fields) {
        FieldInfo copy = f;
        copy.qualified = registry_.intern(info_.name + "." + f.name);
        info_.fields.push_back(std::move(copy));
    }
    for (const OpInfo& o : base.ops) info_.ops.push_back(o);
    for (const ClassInfo* r : base.required) info_.required.push_back(r);
    return *this;
}

template <class T>
template <class R>
ClassBuilder<T>& ClassBuilder<T>::requireComponent()
{
    info_.required.push_back(&registry_.template of<R>());
    return *this;
}

} // namespace eng
