#pragma once
// Triangle mesh in object space: positions in scene units, unit normals,
// indexed triangles. Front faces wind so that cross(b - a, c - a) points out
// of the surface (the GL backend sets its front face to match the left-handed
// world).
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace eng {

class Mesh {
public:
    struct Vertex {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
    };

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }

    // Appends one vertex, returns its index.
    std::uint32_t addVertex(glm::vec3 position, glm::vec3 normal);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // A flat-shaded triangle or quad (corners in order around the face) whose
    // normal is the face's own; the winding is fixed so it faces `outward`.
    void addFlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward);
    void addFlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward);
    // Appends another mesh moved by `offset`.
    void append(const Mesh& other, glm::vec3 offset = glm::vec3(0.0f));

    // Axis-aligned bounds of the positions; zero when empty.
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

private:
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

} // namespace eng
