#pragma once
// A fault of the scene data met at run time (an unwired reference, an index
// outside a wired array). The engine catches it around each notification,
// event, routine step and timed call: the operation stops, one log line names
// what and where, and the frame goes on.
#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Element i of a wired array, or a Fault naming the array and the index.
template <class V>
auto& at(V& array, long long i, const char* what = "array")
{
    if (i < 0 || size_t(i) >= array.size())
        throw Fault(fmt::format("index {} is outside {} of {} entries", i, what, array.size()));
    return array[size_t(i)];
}

// A component the code expects on an object, or a Fault naming what is missing.
template <class T>
T& need(T* p, const char* what)
{
    if (!p) throw Fault(fmt::format("{} is missing; add it in the scene", what));
    return *p;
}

} // namespace eng
