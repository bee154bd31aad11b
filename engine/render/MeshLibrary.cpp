/*
 * Gives meshes ids by canonical name. The mesh and name lists grow together, so one id indexes
 * both, and entries are not removed here, so ids stay valid.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/render/MeshGenerator.h"

namespace eng {

std::optional<std::uint32_t> MeshLibrary::find(std::string_view name)
{
    std::string key = MeshGenerator::canonicalName(name);
    if (auto it = byName_.find(key); it != byName_.end()) return it->second;
    if (!MeshGenerator::exists(key)) return std::nullopt;
    ++revision_;
    const auto id = std::uint32_t(meshes_.size());
    // Left empty until mesh() first needs the geometry.
    meshes_.emplace_back();
    names_.push_back(key);
    byName_.emplace(std::move(key), id);
    return id;
}

const Mesh& MeshLibrary::mesh(std::uint32_t id) const
{
    // at() throws for an unknown id, which also covers the unchecked names_ access below.
    std::optional<Mesh>& slot = meshes_.at(id);
    if (!slot) slot = MeshGenerator::build(names_[id]);
    return *slot;
}

std::uint32_t MeshLibrary::add(std::string name, Mesh mesh)
{
    std::string key = MeshGenerator::canonicalName(name);
    ++revision_;
    if (auto it = byName_.find(key); it != byName_.end()) {
        // Replaces the mesh under its old id, so holders of that id get the new one.
        meshes_[it->second] = std::move(mesh);
        return it->second;
    }
    const auto id = std::uint32_t(meshes_.size());
    meshes_.push_back(std::move(mesh));
    names_.push_back(key);
    byName_.emplace(std::move(key), id);
    return id;
}

} // namespace eng
