#pragma once
#include <cstdint>
#include <functional>

namespace eng {

// A generational id: index into the engine's entity table plus the generation
// the slot had when the entity was made. Generation 0 is the empty handle.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool empty() const { return generation == 0; }
    friend bool operator==(Handle, Handle) = default;
};

} // namespace eng

template <>
struct std::hash<eng::Handle> {
    size_t operator()(eng::Handle h) const noexcept
    {
        return std::hash<uint64_t>{}((uint64_t(h.index) << 32) | h.generation);
    }
};
