#pragma once
// Builds a document from the JSON parser's events, as json::parse does, through
// the library's public SAX interface only. The core's parsers derive from it to
// add their limits in front of each event (a derived event function hides this
// one and calls it when the event is let through).
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace eng {

class JsonDomBuilder {
public:
    using json = nlohmann::json;

    explicit JsonDomBuilder(json& root) : root_(root) {}

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(json::number_integer_t v) { return put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return put(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return put(v); }
    bool string(json::string_t& v) { return put(v); }
    bool binary(json::binary_t& v) { return put(v); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool key(json::string_t& k)
    {
        // Objects are maps: the slot stays where it is while its value is read.
        slot_ = &(*open_.back())[k];  // a repeated key: the last value wins
        return true;
    }
    bool end_object()
    {
        open_.pop_back();
        return true;
    }
    bool end_array()
    {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

private:
    // Where the next value goes: the root, the end of the open array, or the
    // slot of the last key of the open object.
    template <class V>
    json* place(V&& v)
    {
        if (open_.empty()) {
            root_ = json(std::forward<V>(v));
            return &root_;
        }
        json& top = *open_.back();
        if (top.is_array()) {
            top.emplace_back(std::forward<V>(v));
            return &top.back();  // nothing joins this array while the value is open
        }
        *slot_ = json(std::forward<V>(v));
        return slot_;
    }
    template <class V>
    bool put(V&& v)
    {
        place(std::forward<V>(v));
        return true;
    }
    bool open(json container)
    {
        open_.push_back(place(std::move(container)));
        return true;
    }

    json& root_;
    std::vector<json*> open_;  // the arrays and objects being read, outermost first
    json* slot_ = nullptr;
};

} // namespace eng
