#pragma once
// Pointers in the order they were added, with removal in constant time: a
// removed item leaves a hole (nullptr) that a later compaction closes, so
// tearing down a world of n items costs O(n), not O(n^2). Items keep their
// index in `slot_`.
#include <cstddef>
#include <vector>

namespace eng {

template <class T>
class SlotList {
public:
    void add(T* x)
    {
        x->slot_ = items_.size();
        items_.push_back(x);
    }
    void remove(T* x)
    {
        if (x->slot_ >= items_.size() || items_[x->slot_] != x) return;
        items_[x->slot_] = nullptr;
        if (++holes_ * 2 > items_.size()) compact();
    }
    // May hold nullptr: skip it.
    const std::vector<T*>& items() const { return items_; }

private:
    void compact()
    {
        std::size_t n = 0;
        for (T* x : items_)
            if (x) {
                x->slot_ = n;
                items_[n++] = x;
            }
        items_.resize(n);
        holes_ = 0;
    }

    std::vector<T*> items_;
    std::size_t holes_ = 0;
};

} // namespace eng
