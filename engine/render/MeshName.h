#pragma once
// A renderer's mesh as scene data names it. Reading it checks the name
// against the built-in meshes, so a misspelt mesh is a load error that names
// the file, object, class and field instead of an invisible object.
#include "engine/core/FieldCodec.h"
#include "engine/render/MeshGenerator.h"

#include <string>

namespace eng {

struct MeshName {
    std::string name = "box";
};

template <>
struct FieldCodec<MeshName> {
    static bool read(const nlohmann::json& j, MeshName& out, LoadContext&, std::string& err)
    {
        if (!j.is_string()) return err = std::string("expected a mesh name, got ") + jsonKind(j), false;
        const std::string n = j.get<std::string>();
        if (!MeshGenerator::exists(n)) {
            err = "no mesh named '" + n + "'; use one of";
            for (const std::string& k : MeshGenerator::names()) err += " " + k;
            return false;
        }
        out.name = n;
        return true;
    }
    static nlohmann::json write(const MeshName& m) { return m.name; }
};

} // namespace eng
