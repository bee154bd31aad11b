/*
 * Checks the built-in meshes and the library that hands out ids for them. The generator tests
 * build meshes by name or directly and examine bounds, normals, winding and shape. The library
 * tests then follow an id from the name lookup through the first read to a replacement, and
 * compare what it yields with the generator's own result.
 */
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshLibrary.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class EveryMesh : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryMesh, FitsTheUnitCubeWithUnitNormalsAndOutwardWinding)
{
    const std::optional<Mesh> mesh = MeshGenerator::build(GetParam());
    ASSERT_TRUE(mesh.has_value());
    ASSERT_GT(mesh->triangleCount(), 0u);
    const glm::vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
    for (int a = 0; a < 3; ++a) {
        // The small margin allows for rounding in computed positions.
        EXPECT_GE(lo[a], -0.5f - 1e-4f) << "axis " << a;
        EXPECT_LE(hi[a], 0.5f + 1e-4f) << "axis " << a;
    }
    // The mesh spans the full unit in x and z (its footprint).
    EXPECT_NEAR(hi.x - lo.x, 1.0f, 0.02f);
    EXPECT_NEAR(hi.z - lo.z, 1.0f, 0.02f);
    for (const Mesh::Vertex& v : mesh->vertices()) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
    const auto& vs = mesh->vertices();
    const auto& ix = mesh->indices();
    ASSERT_EQ(ix.size() % 3, 0u);
    int wrong = 0;
    for (size_t t = 0; t < ix.size(); t += 3) {
        ASSERT_LT(ix[t + 2], vs.size());
        const glm::vec3 a = vs[ix[t]].position, b = vs[ix[t + 1]].position, c = vs[ix[t + 2]].position;
        // For a triangle wound outward this cross product points the same way as its vertex
        // normals, so a positive dot product with their sum means the winding is right.
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9f) continue;  // degenerate sliver at a pole
        const glm::vec3 n = vs[ix[t]].normal + vs[ix[t + 1]].normal + vs[ix[t + 2]].normal;
        if (glm::dot(face, n) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "triangles wound against their normals";
}

// The cases come from the generator's own name list, so a name added there is tested without a
// change here.
INSTANTIATE_TEST_SUITE_P(BuiltIn, EveryMesh, ::testing::ValuesIn(MeshGenerator::names()));

TEST(MeshGenerator, NamesIgnoreCaseAndSeparators)
{
    for (const char* n : {"Rounded Box", "rounded-box", "ROUNDED_BOX", "roundedbox"}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(MeshGenerator::canonicalName(n), "roundedbox");
        EXPECT_TRUE(MeshGenerator::build(n).has_value());
    }
    EXPECT_FALSE(MeshGenerator::build("teapot").has_value());
    EXPECT_FALSE(MeshGenerator::build("").has_value());
}

TEST(MeshGenerator, WheelTurnsAboutX)
{
    const Mesh w = MeshGenerator::wheel();
    // Round in y and z, width 1 along x.
    EXPECT_NEAR(w.boundsMax().y, 0.5f, 1e-3f);
    EXPECT_NEAR(w.boundsMax().x, 0.5f, 1e-3f);
    for (const Mesh::Vertex& v : w.vertices())
        EXPECT_LE(glm::length(glm::vec2(v.position.y, v.position.z)), 0.5f + 1e-4f);
}

TEST(MeshGenerator, WedgeRisesTowardPositiveZ)
{
    const Mesh w = MeshGenerator::wedge();
    // Starts below the lowest possible vertex, so the check also fails if no vertex has a negative
    // z.
    float highestAtFront = -1.0f;
    for (const Mesh::Vertex& v : w.vertices())
        if (v.position.z < 0.0f) highestAtFront = std::max(highestAtFront, v.position.y);
    // Everything in the half with negative z must lie on the floor at y = -0.5; the height of 0.5
    // is reached only from z = 0 onward.
    EXPECT_FLOAT_EQ(highestAtFront, -0.5f);
    EXPECT_FLOAT_EQ(w.boundsMax().y, 0.5f);
}

TEST(MeshLibrary, BuildsOnceAndKeepsIds)
{
    MeshLibrary lib;
    const auto box = lib.find("box");
    const auto sphere = lib.find("Sphere");
    ASSERT_TRUE(box && sphere);
    EXPECT_NE(*box, *sphere);
    EXPECT_EQ(lib.find("BOX"), box);
    EXPECT_EQ(lib.size(), 2u);
    // A failed lookup must not take up an id: the size stays at 2.
    EXPECT_FALSE(lib.find("nothing").has_value());
    EXPECT_EQ(lib.size(), 2u);
    const auto custom = lib.add("box", MeshGenerator::plane());
    EXPECT_EQ(custom, *box);  // replaced in place
    // Two triangles are the plane's, so the id obtained earlier now leads to the new mesh.
    EXPECT_EQ(lib.mesh(*box).triangleCount(), 2u);
}

// Ids are handed out before a mesh is built: what mesh() gives later must be
// the generator's mesh, and a name must be known exactly when it builds.
TEST(MeshLibrary, NamesAreCheckedWithoutBuildingAndBuiltOnFirstRead)
{
    MeshLibrary lib;
    for (const char* name : {"box", "Cube", "plane", "quad", "cylinder", "sphere", "wedge", "ramp", "Rounded Box",
                             "wheel", "", "boxes", "wheel2", "r-a-m-p"}) {
        SCOPED_TRACE(name);
        const std::optional<Mesh> built = MeshGenerator::build(name);
        // Both answers must agree for good and bad names alike. If exists() accepted a name that
        // build() refuses, find() could give out an id with no mesh to build behind it.
        EXPECT_EQ(MeshGenerator::exists(name), built.has_value());
        const auto id = lib.find(name);
        ASSERT_EQ(id.has_value(), built.has_value());
        if (!id) continue;
        EXPECT_EQ(lib.mesh(*id).triangleCount(), built->triangleCount());
        EXPECT_EQ(lib.mesh(*id).vertices().size(), built->vertices().size());
    }
    const auto late = lib.find("roundedbox");
    ASSERT_TRUE(late);
    // The id is already out but its mesh has not been read. The later first read must return the
    // added box and not build the rounded box over it.
    lib.add("roundedbox", MeshGenerator::box());  // replaced before anyone read it
    EXPECT_EQ(lib.mesh(*late).triangleCount(), MeshGenerator::box().triangleCount());
}

} // namespace
} // namespace eng
