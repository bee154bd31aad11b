#pragma once
// State a copy must not share: what the engine keeps about one particular
// component (a registration, an id, a voice, a listener). A copy, moved-from
// or not, starts with T's fresh value, as a newly made one would; assigning
// keeps the target's own. Holding such state in a NotCopied lets every other
// field of a component be copied by the compiler's copy constructor, so a
// field added later is copied too.
//
// T is a class: a small struct of such members (with their initialisers),
// inherited privately so the members keep their names, or a single member
// such as a shared_ptr.
#include <type_traits>
#include <utility>

namespace eng {

template <class T>
class NotCopied : public T {
    static_assert(std::is_class_v<T> && std::is_default_constructible_v<T>);

public:
    using T::T;
    using T::operator=;
    NotCopied() = default;
    NotCopied(const T& v) : T(v) {}
    NotCopied(T&& v) : T(std::move(v)) {}
    NotCopied(const NotCopied&) : T() {}
    NotCopied(NotCopied&&) noexcept(std::is_nothrow_default_constructible_v<T>) : T() {}
    NotCopied& operator=(const NotCopied&) { return *this; }
    NotCopied& operator=(NotCopied&&) noexcept { return *this; }
    ~NotCopied() = default;
};

} // namespace eng
