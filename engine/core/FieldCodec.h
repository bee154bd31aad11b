#pragma once
// How a field type reads from scene data, writes its value back as scene
// data would give it, and how its references are renamed when a template is
// instantiated. Add a specialisation for a new field type; the class registry
// picks it up by the member's type. Reference types write nothing: a Ref is a
// path only in the file it was read from.
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Entity;
class SceneObject;

// Resolves an object path of the file being loaded ("Canvas/Pedal", or
// "asset:layouts/level01.json" for a template) to an object.
struct RefResolver {
    virtual ~RefResolver() = default;
    virtual SceneObject* resolve(const std::string& path) = 0;
};

// Collects the references of one load; they are resolved once every object
// of the file exists (two-phase loading).
struct LoadContext {
    struct Pending {
        std::function<bool(SceneObject*)> bind;  // false: the object lacks the component
        std::string path;
        std::string expected;  // type name, for messages
        SceneObject* anchor = nullptr;  // what "./" paths start from
        std::string where;              // "object /A/B, class C, field f"
    };
    std::vector<Pending> refs;
};

using RemapFn = std::function<Handle(Handle)>;

bool parseHexColor(const std::string& text, glm::vec4& out);
const char* jsonKind(const nlohmann::json& j);
std::string prettyTypeName(const std::type_info& t);

template <class T, class = void>
struct FieldCodec;  // unsupported field type: a compile error names it

template <>
struct FieldCodec<bool> {
    static bool read(const nlohmann::json& j, bool& out, LoadContext&, std::string& err)
    {
        if (!j.is_boolean()) return err = std::string("expected true or false, got ") + jsonKind(j), false;
        out = j.get<bool>();
        return true;
    }
    static nlohmann::json write(bool v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool read(const nlohmann::json& j, T& out, LoadContext&, std::string& err)
    {
        if (!j.is_number_integer()) return err = std::string("expected a whole number, got ") + jsonKind(j), false;
        const bool fits = j.is_number_unsigned()
                              ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max())
                              : j.get<int64_t>() >= int64_t(std::numeric_limits<T>::min()) &&
                                    (j.get<int64_t>() < 0 || uint64_t(j.get<int64_t>()) <= uint64_t(std::numeric_limits<T>::max()));
        if (!fits) return err = "the number does not fit the field", false;
        out = j.get<T>();
        return true;
    }
    static nlohmann::json write(const T& v) { return v; }
    static double number(const T& v) { return double(v); }
};

// A number the field's type holds as a finite value ("1e39" would be an
// infinite float), else false with the reason.
template <class T>
bool finiteNumber(const nlohmann::json& j, T& out, std::string& err)
{
    if (!j.is_number()) return err = std::string("expected a number, got ") + jsonKind(j), false;
    const double d = j.get<double>();
    if (!(std::abs(d) <= double(std::numeric_limits<T>::max())))
        return err = "the number is beyond the range of the field's numbers", false;
    out = T(d);
    return true;
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool read(const nlohmann::json& j, T& out, LoadContext&, std::string& err)
    {
        return finiteNumber(j, out, err);
    }
    static nlohmann::json write(const T& v) { return v; }
    static double number(const T& v) { return double(v); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool read(const nlohmann::json& j, T& out, LoadContext&, std::string& err)
    {
        if (!j.is_number_integer()) return err = std::string("expected a whole number, got ") + jsonKind(j), false;
        const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                                                 : j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                       j.get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) return err = "the number does not fit the field", false;
        out = T(j.get<int>());
        return true;
    }
    static nlohmann::json write(const T& v) { return int(v); }
};

template <>
struct FieldCodec<std::string> {
    static bool read(const nlohmann::json& j, std::string& out, LoadContext&, std::string& err)
    {
        if (!j.is_string()) return err = std::string("expected text, got ") + jsonKind(j), false;
        out = j.get<std::string>();
        return true;
    }
    static nlohmann::json write(const std::string& v) { return v; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static bool read(const nlohmann::json& j, V& out, LoadContext&, std::string& err)
    {
        if constexpr (N == 3 || N == 4) {
            // Colours may be written "#RRGGBB" (RGB fields) or "#RRGGBBAA".
            if (j.is_string()) {
                glm::vec4 c;
                if (parseHexColor(j.get<std::string>(), c)) {
                    for (int i = 0; i < N; ++i) out[i] = c[i];
                    return true;
                }
                return err = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"", false;
            }
        }
        if (!j.is_array() || j.size() != size_t(N))
            return err = "expected an array of " + std::to_string(N) + " numbers", false;
        V v;
        for (int i = 0; i < N; ++i) {
            if (!j[size_t(i)].is_number()) return err = "expected an array of " + std::to_string(N) + " numbers", false;
            if (!finiteNumber(j[size_t(i)], v[i], err)) return err = "entry " + std::to_string(i) + ": " + err, false;
        }
        out = v;
        return true;
    }
    static nlohmann::json write(const V& v)
    {
        nlohmann::json j = nlohmann::json::array();
        for (int i = 0; i < N; ++i) j.push_back(v[i]);
        return j;
    }
    // The lowest and the highest entry, for a range every entry must keep.
    static std::pair<double, double> bounds(const V& v)
    {
        double lo = v[0], hi = v[0];
        for (int i = 1; i < N; ++i) {
            lo = std::min(lo, double(v[i]));
            hi = std::max(hi, double(v[i]));
        }
        return {lo, hi};
    }
};

glm::quat quatFromEulerDegrees(const glm::vec3& degrees);
glm::vec3 eulerDegreesFromQuat(const glm::quat& q);

template <>
struct FieldCodec<glm::quat> {
    static bool read(const nlohmann::json& j, glm::quat& out, LoadContext& ctx, std::string& err)
    {
        glm::vec3 e;
        if (!FieldCodec<glm::vec3>::read(j, e, ctx, err)) return false;
        out = quatFromEulerDegrees(e);
        return true;
    }
    static nlohmann::json write(const glm::quat& q) { return FieldCodec<glm::vec3>::write(eulerDegreesFromQuat(q)); }
};

// Ref<SceneObject> binds the object; Ref<Component type> binds the first
// component of that type on it.
template <class T>
T* refTargetOn(SceneObject* o);

template <class U>
struct FieldCodec<Ref<U>> {
    static bool read(const nlohmann::json& j, Ref<U>& out, LoadContext& ctx, std::string& err)
    {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) return err = std::string("expected an object path or null, got ") + jsonKind(j), false;
        Ref<U>* slot = &out;
        ctx.refs.push_back({[slot](SceneObject* o) {
                                U* t = refTargetOn<U>(o);
                                if (!t) return false;
                                *slot = t;
                                return true;
                            },
                            j.get<std::string>(), prettyTypeName(typeid(U)), nullptr, {}});
        return true;
    }
    static void remap(Ref<U>& r, const RemapFn& fn) { r.reset(fn(r.handle())); }
    static void label(Ref<U>& r, const char* name) { r.setField(name); }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static bool read(const nlohmann::json& j, std::vector<E>& out, LoadContext& ctx, std::string& err)
    {
        if (!j.is_array()) return err = std::string("expected an array, got ") + jsonKind(j), false;
        out.clear();
        out.resize(j.size());  // sized before any element's address is kept
        for (size_t i = 0; i < j.size(); ++i) {
            std::string e;
            if (!FieldCodec<E>::read(j[i], out[i], ctx, e)) return err = "entry " + std::to_string(i) + ": " + e, false;
        }
        return true;
    }
    static nlohmann::json write(const std::vector<E>& v)
        requires requires(const E& e) { FieldCodec<E>::write(e); }
    {
        nlohmann::json j = nlohmann::json::array();
        for (const E& e : v) j.push_back(FieldCodec<E>::write(e));
        return j;
    }
    static void remap(std::vector<E>& v, const RemapFn& fn)
    {
        if constexpr (requires(E& e) { FieldCodec<E>::remap(e, fn); })
            for (auto& e : v) FieldCodec<E>::remap(e, fn);
    }
    static void label(std::vector<E>& v, const char* name)
    {
        if constexpr (requires(E& e) { FieldCodec<E>::label(e, name); })
            for (auto& e : v) FieldCodec<E>::label(e, name);
    }
};

} // namespace eng
