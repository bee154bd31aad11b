#pragma once
// Named meshes by small integer id. A built-in name gets its id on first
// request and its mesh from MeshGenerator when mesh() is first read (a backend
// uploading it), so a run that draws nothing never builds one. Ids stay valid
// for the library's life, so the backend can upload each mesh once and index
// its GPU buffers by id.
#include "engine/render/Mesh.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class MeshLibrary {
public:
    // The id of the built-in mesh `name` (case and separators ignored), or
    // nullopt when no such mesh exists.
    std::optional<std::uint32_t> find(std::string_view name);
    // Adds a mesh of the caller's under a new name; replaces one of the same name.
    std::uint32_t add(std::string name, Mesh mesh);

    const Mesh& mesh(std::uint32_t id) const;
    const std::string& name(std::uint32_t id) const { return names_.at(id); }
    std::size_t size() const { return meshes_.size(); }
    // Bumped whenever a mesh is added or replaced; backends re-upload then.
    std::uint64_t revision() const { return revision_; }

private:
    mutable std::vector<std::optional<Mesh>> meshes_;  // empty: built-in, not built yet
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::uint32_t> byName_;
    std::uint64_t revision_ = 0;
};

} // namespace eng
