#pragma once
#include <cstdint>
#include <functional>

namespace eng {

// A generational id: index into the engine's entity table plus the generation
// the slot had when the entity was made. Generation 0 is the empty handle.
// `epoch` names the engine that made it, so a handle kept in a static field
// past its engine (one test's engine after another) reads empty in the next.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    uint32_t epoch = 0;

    bool empty() const { return generation == 0; }
    friend bool operator==(Handle, Handle) = default;
};

} // namespace eng

template <>
struct std::hash<eng::Handle> {
    size_t operator()(eng::Handle h) const noexcept
    {
        return std::hash<uint64_t>{}(((uint64_t(h.index) << 32) | h.generation) ^ (uint64_t(h.epoch) << 48));
    }
};
