#pragma once
// What a widget event does, as scene data writes it:
//   {"object": "Garage/Shop", "call": "BuySystem.Buysystem", "arg": "Canvas/Buy6"}
//       calls the registered operation Buysystem of the BuySystem component on
//       the object Garage/Shop, passing the scene object Canvas/Buy6 (leave
//       "arg" out for an operation without argument);
//   {"show": "Canvas/Insufficient"}   activates that object;
//   {"hide": "Canvas/Insufficient"}   deactivates it.
// Paths are resolved like every reference of the file. Unknown classes,
// operations of the wrong kind and objects without the component are load
// errors. The operation is called whether or not that component is enabled
// (an operation that cares tests it itself). A fault in one binding is logged
// and the next binding of the event still runs.
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace eng {

class Component;
class SceneObject;

struct UiBinding {
    enum class Action { Call, Show, Hide };
    Action action = Action::Call;
    Ref<SceneObject> target;
    std::string className;
    std::string operation;
    bool hasArgument = false;
    Ref<SceneObject> argument;

    // Bindings made in code.
    static UiBinding call(SceneObject& target, std::string className, std::string operation);
    static UiBinding callWith(SceneObject& target, std::string className, std::string operation,
                              SceneObject* argument);
    static UiBinding show(SceneObject& target, bool visible);

    // Runs it; `owner` and `event` name the widget event in a fault line.
    void invoke(const Component* owner, const char* event) const;
    static void invokeAll(const std::vector<UiBinding>& bindings, const Component* owner, const char* event);
};

template <>
struct FieldCodec<UiBinding> {
    static bool read(const nlohmann::json& j, UiBinding& out, LoadContext& ctx, std::string& err);
    static void remap(UiBinding& b, const RemapFn& fn)
    {
        b.target.reset(fn(b.target.handle()));
        b.argument.reset(fn(b.argument.handle()));
    }
    static void label(UiBinding& b, const char* name)
    {
        b.target.setField(name);
        b.argument.setField(name);
    }
};

} // namespace eng
