/*
 * Pins down the rotation convention and the world pose arithmetic of Transform. Angles are in
 * degrees, forward is +z, and roll is applied before pitch and yaw. Results are compared with
 * small tolerances, since the maths is in floats.
 */
#include "CoreFixture.h"

#include "engine/core/Transform.h"

#include <glm/gtc/constants.hpp>

using namespace test;

class TransformTest : public EngineTest {};

TEST_F(TransformTest, EulerConvention)
{
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    // sin 45 and cos 45, about 0.7071.
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},    // +yaw turns +z toward +x
        {{90, 0, 0}, {0, -1, 0}},   // +pitch tilts forward downward
        {{45, 90, 0}, {s, -s, 0}},  // (sin y cos p, -sin p, cos y cos p)
        {{0, 0, 90}, {0, 0, 1}},    // roll keeps forward
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        const glm::vec3 f = eng::Transform::fromEuler(c.euler) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(f.x, c.forward.x, 1e-5f);
        EXPECT_NEAR(f.y, c.forward.y, 1e-5f);
        EXPECT_NEAR(f.z, c.forward.z, 1e-5f);
    }
    // Roll about z first: +90 roll takes right (+x) to up (+y).
    const glm::vec3 r = eng::Transform::fromEuler({0, 0, 90}) * glm::vec3(1, 0, 0);
    EXPECT_NEAR(r.y, 1.0f, 1e-5f);
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360)
{
    const glm::vec3 cases[] = {{10, -65, 0}, {-20, 30, 5}, {0, 359.5f, 0}, {30, 200, -40}};
    for (const auto& e : cases) {
        const glm::vec3 back = eng::Transform::toEuler(eng::Transform::fromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Other angles may describe the same rotation, so the rotations are compared, not the
        // numbers. q and -q are the same rotation too, hence the abs.
        const glm::quat a = eng::Transform::fromEuler(e), b = eng::Transform::fromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
    }
    // -65 + 360 = 295.
    EXPECT_NEAR(eng::Transform::toEuler(eng::Transform::fromEuler({0, -65, 0})).y, 295.0f, 1e-3f);
}

TEST_F(TransformTest, WorldPoseThroughParentsAndBack)
{
    show(R"({"objects": [{"name": "P", "position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
             "children": [{"name": "C", "position": [0, 0, 1]}]}]})");
    eng::Transform& c = obj("P/C").transform();
    const glm::vec3 w = c.position();
    EXPECT_NEAR(w.x, 3.0f, 1e-5f);  // (0,0,1) scaled 2, turned to +x, moved by 1
    EXPECT_NEAR(w.z, 0.0f, 1e-5f);
    // The same way back: (3,0,0) less (1,0,0) is (2,0,0), turned back to (0,0,2), divided by 2 is
    // (0,0,1).
    const glm::vec3 local = obj("P").transform().inverseTransformPoint(w);
    EXPECT_NEAR(local.z, 1.0f, 1e-5f);
    EXPECT_NEAR(c.forward().x, 1.0f, 1e-5f);
    EXPECT_TRUE(c.isChildOf(obj("P").transform()));
    c.setPosition({0, 5, 0});
    EXPECT_NEAR(c.position().y, 5.0f, 1e-5f);
    // C leaves P, so its path changes from P/C to C. The true argument keeps the world position, y
    // = 5, rather than the local one.
    obj("P/C").setParent(nullptr, true);
    EXPECT_NEAR(obj("C").transform().position().y, 5.0f, 1e-5f) << "keeps its world pose";
}
