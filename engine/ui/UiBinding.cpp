/*
 * Reads widget event bindings from scene data, builds them from code and runs them. Reading checks
 * the form, class and operation at once, but object paths are only queued in the load context,
 * whose callbacks fill in the target and argument afterwards. Running resolves the target, then
 * either switches its active flag or calls an operation through the class registry.
 */
#include "engine/ui/UiBinding.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/FaultGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

namespace eng {

namespace {

// Matches the exact registered name, so a component of a derived class with its own name is not
// found. With several of one class, the first in component order is used.
Component* componentNamed(SceneObject& o, const std::string& className)
{
    for (const auto& c : o.components())
        if (c->className() == className) return c.get();
    return nullptr;
}

std::string opList(const ClassInfo& info)
{
    std::string s;
    for (const auto& op : info.ops) s += (s.empty() ? "" : ", ") + op.name;
    return s.empty() ? "(none)" : s;
}

} // namespace

UiBinding UiBinding::call(SceneObject& target, std::string className, std::string operation)
{
    UiBinding b;
    b.target = &target;
    b.className = std::move(className);
    b.operation = std::move(operation);
    return b;
}

UiBinding UiBinding::callWith(SceneObject& target, std::string className, std::string operation,
                              SceneObject* argument)
{
    UiBinding b = call(target, std::move(className), std::move(operation));
    b.hasArgument = true;
    b.argument = argument;
    return b;
}

UiBinding UiBinding::show(SceneObject& target, bool visible)
{
    UiBinding b;
    b.action = visible ? Action::Show : Action::Hide;
    b.target = &target;
    return b;
}

void UiBinding::invoke(const Component* owner, const char* event) const
{
    // Resolving the target happens inside the guard, so a missing object is reported under this
    // owner and event and does not stop the bindings after it.
    FaultGuard::run(owner, event, [&] {
        SceneObject& o = target.require();
        if (action != Action::Call) {
            o.setActive(action == Action::Show);
            return;
        }
        Component* c = componentNamed(o, className);
        if (!c)
            throw Fault(fmt::format("{} has no {} component for the binding {}.{}; add one or bind another object",
                                    o.path(), className, className, operation));
        Engine::current().classes().call(*c, operation, hasArgument ? argument : Ref<SceneObject>());
    });
}

void UiBinding::invokeAll(const std::vector<UiBinding>& bindings, const Component* owner, const char* event)
{
    // A copy: a binding may destroy or reload the widget that holds the list.
    const std::vector<UiBinding> copy = bindings;
    for (const UiBinding& b : copy) b.invoke(owner, event);
}

bool FieldCodec<UiBinding>::read(const nlohmann::json& j, UiBinding& out, LoadContext& ctx, std::string& err)
{
    static const char* kForms =
        "write {\"object\": PATH, \"call\": \"Class.operation\"} (with \"arg\": PATH for one object), "
        "{\"show\": PATH} or {\"hide\": PATH}";
    if (!j.is_object()) return err = std::string("expected a binding; ") + kForms, false;
    for (const auto& [k, v] : j.items()) {
        (void)v;
        if (k != "object" && k != "call" && k != "arg" && k != "show" && k != "hide")
            return err = "unknown key \"" + k + "\" in a binding; " + kForms, false;
    }
    // Starts from defaults so nothing of an earlier binding remains. The queued callbacks keep a
    // pointer to out, so it must stay at the same address until they have run.
    out = UiBinding{};
    UiBinding* slot = &out;
    // The key must be present: indexing a const JSON object with a missing key is undefined. Each
    // caller checks that first.
    auto pathOf = [&](const char* key, std::string& path) {
        if (!j[key].is_string()) return err = std::string("\"") + key + "\": expected an object path", false;
        path = j[key].get<std::string>();
        return true;
    };
    for (const char* key : {"show", "hide"}) {
        if (!j.contains(key)) continue;
        // The size test also rejects "arg", and "show" together with "hide".
        if (j.contains("call") || j.contains("object") || j.size() != 1)
            return err = std::string("a \"") + key + "\" binding takes only the object path; " + kForms, false;
        std::string path;
        if (!pathOf(key, path)) return false;
        out.action = std::string(key) == "show" ? UiBinding::Action::Show : UiBinding::Action::Hide;
        ctx.refs.push_back({[slot](SceneObject* o) {
                                if (!o) return false;
                                slot->target = o;
                                return true;
                            },
                            path, "SceneObject", nullptr, {}});
        return true;
    }
    if (!j.contains("call") || !j.contains("object")) return err = std::string("incomplete binding; ") + kForms, false;
    if (!j["call"].is_string()) return err = "\"call\": expected \"Class.operation\"", false;
    const std::string call = j["call"].get<std::string>();
    const size_t dot = call.find('.');
    // Splits at the first dot: "Pause.Stop" has it at 5 and gives "Pause" and "Stop". No dot, a
    // leading dot or a trailing dot is an error.
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
        return err = "\"call\": \"" + call + "\" is not \"Class.operation\" (e.g. \"Pause.Stop\")", false;
    out.className = call.substr(0, dot);
    out.operation = call.substr(dot + 1);
    const ClassInfo* info = Engine::current().classes().find(out.className);
    if (!info) return err = "\"call\": unknown class \"" + out.className + "\"", false;
    const OpInfo* op = info->op(out.operation);
    if (!op)
        return err = fmt::format("\"call\": {} has no operation \"{}\"; its operations are: {}", out.className,
                                 out.operation, opList(*info)),
               false;
    // Presence counts, not content: "arg": null picks the operation that takes an object and
    // passes it an empty reference, as no path is queued below.
    out.hasArgument = j.contains("arg");
    if (out.hasArgument && !op->callWith)
        return err = fmt::format("\"call\": {}.{} takes no argument; leave \"arg\" out", out.className, out.operation),
               false;
    if (!out.hasArgument && !op->call)
        return err = fmt::format("\"call\": {}.{} takes one scene object; give it with \"arg\": PATH", out.className,
                                 out.operation),
               false;
    std::string path;
    if (!pathOf("object", path)) return false;
    const std::string cls = out.className;
    // The target is accepted only if it carries the named component, so a wrong object is caught
    // at load rather than at the first click. The class name is captured by value because the
    // callback outlives this function.
    ctx.refs.push_back({[slot, cls](SceneObject* o) {
                            if (!o || !componentNamed(*o, cls)) return false;
                            slot->target = o;
                            return true;
                        },
                        path, cls, nullptr, {}});
    if (out.hasArgument && !j["arg"].is_null()) {
        if (!pathOf("arg", path)) return false;
        ctx.refs.push_back({[slot](SceneObject* o) {
                                if (!o) return false;
                                slot->argument = o;
                                return true;
                            },
                            path, "SceneObject", nullptr, {}});
    }
    return true;
}

} // namespace eng
