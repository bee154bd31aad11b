/*
 * Checks a material's colours, stored by exact property name. Base colour and emission have
 * defaults that do not count as set colours, and writes raise the revision.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Material, NamedColoursWithDefaults)
{
    Material m("Paint");
    EXPECT_EQ(m.baseColor(), glm::vec4(1.0f));
    EXPECT_EQ(m.emission(), glm::vec3(0.0f));
    EXPECT_FALSE(m.hasColor("_BaseColor"));
    const unsigned r0 = m.revision();
    m.setColor("_BaseColor", {1, 0, 0, 1});
    m.setColor("_BaseColor", {0, 1, 0, 1});
    m.setColor("_Stripe", {0, 0, 1, 1});
    EXPECT_EQ(m.baseColor(), glm::vec4(0, 1, 0, 1));
    // Three writes but two names: the second _BaseColor replaced the first.
    EXPECT_EQ(m.colors().size(), 2u);
    EXPECT_GT(m.revision(), r0);
    // Property names are exact.
    EXPECT_FALSE(m.color("_basecolor").has_value());
    EXPECT_EQ(m.color("_missing", {0.5f, 0.5f, 0.5f, 1}), glm::vec4(0.5f, 0.5f, 0.5f, 1));
}

} // namespace
} // namespace eng
