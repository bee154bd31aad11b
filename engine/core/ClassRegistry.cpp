/*
 * Holds the parts of the class registry that need no template: lookups by name or type, making and
 * copying components, calling operations by name, and small helpers for messages and colours. A
 * component's class_ pointer ties it to its ClassInfo; create and clone set it, and stamp and call
 * work through it.
 */
#include "engine/core/ClassRegistry.h"

#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdlib>

namespace eng {

std::string prettyTypeName(const std::type_info& t)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : t.name();
    // __cxa_demangle allocates with malloc, so free must release it; on failure the pointer is
    // null, which free accepts.
    std::free(demangled);
    if (out.rfind("eng::", 0) == 0) out = out.substr(5);
    return out;
}

[[noreturn]] void throwEmptyRef(const char* field, const std::type_info& type)
{
    // `field` may be null, for a reference that was never labelled; the message then says "a
    // reference".
    throw Fault(fmt::format("{} is not set or its {} was destroyed; wire it in the scene",
                            field ? field : "a reference", prettyTypeName(type)));
}

const char* jsonKind(const nlohmann::json& j)
{
    switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "true/false";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a whole number";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "text";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "something else";
    }
}

// Takes #RRGGBB or #RRGGBBAA in either letter case, and leaves `out` alone on failure. Alpha stays
// 1 when not given.
bool parseHexColor(const std::string& text, glm::vec4& out)
{
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float c[4] = {0, 0, 0, 1};
    // i stands just before each digit pair, so i / 2 is the channel: in "#FF8000", i = 2 reads
    // "80", which is 128 and gives about 0.502 for green.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int v = 0;
        for (size_t k = 1; k <= 2; ++k) {
            char ch = text[i + k];
            int d = ch >= '0' && ch <= '9' ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
            if (d < 0) return false;
            v = v * 16 + d;
        }
        c[i / 2] = float(v) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

glm::quat quatFromEulerDegrees(const glm::vec3& degrees) { return Transform::fromEuler(degrees); }
glm::vec3 eulerDegreesFromQuat(const glm::quat& q) { return Transform::toEuler(q); }

const FieldInfo* ClassInfo::field(const std::string& n) const
{
    // The pointer leads into the vector, so adding another field to the class can invalidate it.
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* ClassInfo::op(const std::string& n) const
{
    for (const auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

const ClassInfo* ClassRegistry::find(const std::string& name) const
{
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::find(std::type_index t) const
{
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ClassRegistry::names() const
{
    std::vector<std::string> out;
    // byName_ is an ordered map, so the names come out sorted.
    for (const auto& [n, _] : byName_) out.push_back(n);
    return out;
}

void ClassRegistry::stamp(Component& c) const
{
    // Labels are found through the class, so class_ must be set before this runs; without it
    // nothing is stamped.
    if (!c.class_) return;
    for (const FieldInfo& f : c.class_->fields)
        if (f.label) f.label(c, f.qualified);
}

std::unique_ptr<Component> ClassRegistry::create(const ClassInfo& info) const
{
    // Classes that are abstract or lack a default constructor are registered with an empty
    // `create`.
    if (!info.create) throw Fault(fmt::format("{} is an abstract class; use one of its concrete classes", info.name));
    std::unique_ptr<Component> c = info.create();
    c->class_ = &info;
    stamp(*c);
    return c;
}

std::unique_ptr<Component> ClassRegistry::clone(const Component& c) const
{
    // Null means the component has no class or its class cannot be copied, so callers must check.
    if (!c.class_ || !c.class_->clone) return nullptr;
    std::unique_ptr<Component> copy = c.class_->clone(c);
    copy->class_ = c.class_;
    return copy;
}

bool ClassRegistry::call(Component& c, const std::string& opName, Ref<SceneObject> argument) const
{
    const OpInfo* op = c.class_ ? c.class_->op(opName) : nullptr;
    if (!op) {
        Log::format("{} on {} has no operation '{}'; check the binding's name", c.className(), c.object().path(),
                    opName);
        return false;
    }
    // An operation holds exactly one of the two functions; one without a parameter ignores
    // `argument`.
    if (op->call) op->call(c);
    else op->callWith(c, argument);
    return true;
}

} // namespace eng
