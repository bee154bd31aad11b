#pragma once
// Handles of the simulation layer: index + 1 in the low 20 bits, a generation
// above, so a handle kept past removal never reaches a newer item. Zero is empty.
#include <cstdint>

namespace eng {

struct BodyId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(BodyId, BodyId) = default;
};

struct ShapeId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(ShapeId, ShapeId) = default;
    friend bool operator<(ShapeId a, ShapeId b) { return a.value < b.value; }
};

struct WheelId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(WheelId, WheelId) = default;
};

} // namespace eng
