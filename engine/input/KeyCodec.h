#pragma once
// Scene data names keys as text ("Up", "Space"); a wrong name is a load error
// that names the field, like any other bad value.
#include "engine/core/FieldCodec.h"
#include "engine/input/Key.h"

namespace eng {

template <>
struct FieldCodec<Key> {
    static bool read(const nlohmann::json& j, Key& out, LoadContext&, std::string& err)
    {
        if (!j.is_string()) return err = std::string("expected a key name such as \"Up\", got ") + jsonKind(j), false;
        const auto k = keyFromName(j.get<std::string>());
        if (!k)
            return err = "unknown key \"" + j.get<std::string>() +
                         "\"; use a name such as A, 0, Up, Down, Left, Right, Space or LeftControl",
                   false;
        out = *k;
        return true;
    }
    static nlohmann::json write(Key k) { return std::string(keyName(k)); }
};

} // namespace eng
