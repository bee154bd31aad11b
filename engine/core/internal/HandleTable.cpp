/*
 * Hands out index, generation and epoch triples for entities and reuses freed slots, last freed
 * first.
 */
#include "engine/core/internal/HandleTable.h"

namespace eng {

HandleTable::HandleTable()
{
    static uint32_t tables = 0;
    // Starts at 1, so a handle from one table fails the epoch test in another.
    epoch_ = ++tables;
}

Handle HandleTable::add(Entity* e)
{
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back({});
    }
    slots_[index].entity = e;
    ++live_;
    return {index, slots_[index].generation, epoch_};
}

void HandleTable::remove(Handle h)
{
    // A stale handle or a second remove() stops here, so no slot is freed twice.
    if (h.index >= slots_.size() || h.epoch != epoch_ || slots_[h.index].generation != h.generation) return;
    Slot& s = slots_[h.index];
    s.entity = nullptr;
    if (++s.generation == 0) s.generation = 1;  // never hand out the empty generation
    free_.push_back(h.index);
    --live_;
}

} // namespace eng
