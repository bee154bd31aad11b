#pragma once
// The components of one kind enlisted while enabled, in the order they were
// enlisted. Taking one out only marks it, and the marks are swept out before
// the list is read (or once they outnumber it), so emptying a list of n
// entries costs time linear in n whatever the order they leave in.
#include <algorithm>
#include <unordered_set>
#include <vector>

namespace eng {

template <class T>
class Roster {
public:
    void add(T& x)
    {
        if (gone_.count(&x)) sweep();  // back in: at the end, as a new entry
        items_.push_back(&x);
    }
    void remove(T& x)
    {
        if (items_.empty()) return;
        gone_.insert(&x);
        if (gone_.size() > items_.size()) sweep();
    }
    const std::vector<T*>& items()
    {
        sweep();
        return items_;
    }

private:
    void sweep()
    {
        if (gone_.empty()) return;
        std::erase_if(items_, [this](T* x) { return gone_.count(x) != 0; });
        gone_.clear();
    }

    std::vector<T*> items_;
    std::unordered_set<T*> gone_;
};

} // namespace eng
