/*
 * Builds the vertex and index lists purely by appending. The flat helpers give each face its own
 * vertices, so normals are not shared across edges, and they turn the winding towards the given
 * outward direction.
 */
#include "engine/render/Mesh.h"

#include <limits>

namespace eng {

std::uint32_t Mesh::addVertex(glm::vec3 position, glm::vec3 normal)
{
    vertices_.push_back({position, normal});
    return std::uint32_t(vertices_.size() - 1);
}

void Mesh::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    indices_.insert(indices_.end(), {a, b, c});
}

void Mesh::addFlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward)
{
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    const float len = glm::length(n);
    // A triangle without area has no normal of its own and takes `outward`, which must then be
    // non-zero.
    n = len > 0.0f ? n / len : glm::normalize(outward);
    const std::uint32_t i = addVertex(a, n);
    addVertex(b, n);
    addVertex(c, n);
    addTriangle(i, i + 1, i + 2);
}

void Mesh::addFlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward)
{
    glm::vec3 n = glm::cross(b - a, c - a);
    // If a, b and c coincide or lie on one line, the other half of the quad supplies the normal.
    if (glm::length(n) < 1e-12f) n = glm::cross(c - a, d - a);
    if (glm::dot(n, outward) < 0.0f) {
        // Swapping b and d walks the corners the other way round while a-c stays the shared
        // diagonal.
        std::swap(b, d);
        n = -n;
    }
    const float len = glm::length(n);
    n = len > 0.0f ? n / len : glm::normalize(outward);
    const std::uint32_t i = addVertex(a, n);
    addVertex(b, n);
    addVertex(c, n);
    addVertex(d, n);
    addTriangle(i, i + 1, i + 2);
    addTriangle(i, i + 2, i + 3);
}

void Mesh::append(const Mesh& other, glm::vec3 offset)
{
    // Taken before the copy, so that index 0 of `other` maps to its first appended vertex.
    const auto base = std::uint32_t(vertices_.size());
    for (const Vertex& v : other.vertices_) vertices_.push_back({v.position + offset, v.normal});
    for (std::uint32_t i : other.indices_) indices_.push_back(base + i);
}

glm::vec3 Mesh::boundsMin() const
{
    if (vertices_.empty()) return glm::vec3(0.0f);
    glm::vec3 m(std::numeric_limits<float>::max());
    for (const Vertex& v : vertices_) m = glm::min(m, v.position);
    return m;
}

glm::vec3 Mesh::boundsMax() const
{
    if (vertices_.empty()) return glm::vec3(0.0f);
    glm::vec3 m(std::numeric_limits<float>::lowest());
    for (const Vertex& v : vertices_) m = glm::max(m, v.position);
    return m;
}

} // namespace eng
