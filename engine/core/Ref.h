#pragma once
// A reference from a component to another object or component. It reads empty
// once its target is destroyed (a generational handle, never a dangling
// pointer). Using an empty Ref with -> or * throws a Fault naming the field,
// so component code uses wired references without testing them.
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Fault.h"

#include <string>
#include <typeinfo>

namespace eng {

[[noreturn]] void throwEmptyRef(const char* field, const std::type_info& type);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : handle_(target ? static_cast<const Entity*>(target)->handle() : Handle{}) {}
    Ref(T& target) : handle_(static_cast<const Entity&>(target).handle()) {}
    Ref(const Ref&) = default;
    // Assignment keeps this field's own name for fault lines.
    Ref& operator=(const Ref& other)
    {
        handle_ = other.handle_;
        if (!field_) field_ = other.field_;
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : handle_(other.handle()), field_(other.field())
    {
    }

    // The target, or nullptr once it is gone (or was never set).
    T* get() const
    {
        if (handle_.empty()) return nullptr;
        return static_cast<T*>(Engine::findEntity(handle_));
    }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }
    T& require() const
    {
        T* p = get();
        if (!p) throwEmptyRef(field_, typeid(T));
        return *p;
    }

    Handle handle() const { return handle_; }
    // The field name used in fault lines; set by the class registry.
    const char* field() const { return field_; }
    void setField(const char* name) { field_ = name; }
    // Points at another entity without losing the field name.
    void reset(Handle h) { handle_ = h; }
    Ref& operator=(T* target)
    {
        handle_ = target ? static_cast<const Entity*>(target)->handle() : Handle{};
        return *this;
    }
    Ref& operator=(std::nullptr_t)
    {
        handle_ = {};
        return *this;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    Handle handle_;
    const char* field_ = nullptr;
};

} // namespace eng
