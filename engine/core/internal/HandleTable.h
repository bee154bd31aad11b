#pragma once
#include "engine/core/Handle.h"

#include <vector>

namespace eng {

class Entity;

// Live entities by handle. A slot's generation rises when its entity dies, so
// every handle made for it then reads empty.
class HandleTable {
public:
    HandleTable();
    Handle add(Entity* e);
    void remove(Handle h);
    Entity* get(Handle h) const
    {
        if (h.index >= slots_.size() || h.epoch != epoch_) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.entity : nullptr;
    }
    size_t liveCount() const { return live_; }

private:
    struct Slot {
        Entity* entity = nullptr;
        uint32_t generation = 1;
    };
    uint32_t epoch_;  // distinct for each table of the process
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

} // namespace eng
