/*
 * Checks which lights are chosen for a view. Lights are built with one helper and passed with a
 * camera and a limit; the choice comes back as pointers into the caller's vector, so the tests
 * compare addresses. A light must first reach the view frustum, and only then does nearness decide
 * who gets a slot. The last test tries the sphere test on its own with a turned camera.
 */
#include "engine/render/LocalLights.h"

#include "engine/render/ViewMath.h"

#include <gtest/gtest.h>

#include <limits>

namespace eng {
namespace {

// A camera at the origin looking along +z, 60 degrees high, 16:9, 0.3 to 100.
RenderFrame::View forwardView()
{
    RenderFrame::View v;
    // glm::quat takes w first, so this is the identity rotation.
    v.view = ViewMath::view(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    v.projection = ViewMath::perspective(60.0f, 16.0f / 9.0f, 0.3f, 100.0f);
    v.position = glm::vec3(0.0f);
    return v;
}

RenderFrame::Light point(glm::vec3 at, float range, float intensity = 1.0f)
{
    RenderFrame::Light l;
    l.type = RenderFrame::Light::Type::Point;
    l.position = at;
    l.range = range;
    l.intensity = intensity;
    return l;
}

TEST(LocalLights, KeepsTheLightsWhoseRangeReachesTheView)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        RenderFrame::Light light;
        bool kept;
    };
    // The spot and the sun share the place and range of the first case, so only the type can
    // change the outcome.
    RenderFrame::Light spot = point({0, 0, 10}, 5);
    spot.type = RenderFrame::Light::Type::Spot;
    RenderFrame::Light sun = point({0, 0, 10}, 5);
    sun.type = RenderFrame::Light::Type::Directional;
    // At z = 10 the view is about 10.26 wide to each side (10 * tan 30 * 16/9). A light at x = 12
    // with range 8 therefore crosses the edge, while one at x = 60 with range 5 does not. Along
    // the axis, 103 - 5 = 98 lies inside the far plane at 100 and 110 - 5 = 105 does not.
    const Case cases[] = {
        {"ahead, in range", point({0, 0, 10}, 5), true},
        {"a spot ahead", spot, true},
        {"behind, out of reach", point({0, 0, -10}, 5), false},
        {"behind, its range reaches past the camera", point({0, 0, -3}, 5), true},
        {"beyond the far plane, out of reach", point({0, 0, 110}, 5), false},
        {"beyond the far plane, reaching back in", point({0, 0, 103}, 5), true},
        {"off to the side, out of reach", point({60, 0, 10}, 5), false},
        {"off to the side, reaching the edge", point({12, 0, 10}, 8), true},
        {"far above", point({0, 40, 10}, 5), false},
        {"switched off", point({0, 0, 10}, 5, 0.0f), false},
        {"no range", point({0, 0, 10}, 0), false},
        {"a directional light", sun, false},
        {"position not a number", point({nan, 0, 10}, 5), false},
        {"infinite range", point({0, 0, 10}, inf), false},
        {"range not a number", point({0, 0, 10}, nan), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<RenderFrame::Light> lights{c.light};
        const auto found = LocalLights::forView(lights, forwardView(), 8);
        ASSERT_EQ(found.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(found[0], &lights[0]);
        }
    }
}

TEST(LocalLights, KeepsTheNearestReachWhenThereAreMoreThanFit)
{
    // Nearest by the distance from the camera to the edge of each range.
    const std::vector<RenderFrame::Light> lights{
        point({0, 0, 30}, 2),   // reach 28
        point({0, 0, 12}, 10),  // reach 2
        point({0, 0, 20}, 2),   // reach 18
        point({0, 0, -50}, 2),  // behind: out
        point({0, 0, 8}, 2),    // reach 6
    };
    // Three slots for four visible lights: reaches 2, 6 and 18 are returned in that order and 28
    // is dropped.
    const auto found = LocalLights::forView(lights, forwardView(), 3);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], &lights[1]);
    EXPECT_EQ(found[1], &lights[4]);
    EXPECT_EQ(found[2], &lights[2]);
    EXPECT_TRUE(LocalLights::forView(lights, forwardView(), 0).empty());
}

TEST(LocalLights, AnOutOfViewLightLeavesItsSlotToOneInView)
{
    // Eight lights just behind the camera are nearer than the one ahead, but
    // light nothing it sees.
    std::vector<RenderFrame::Light> lights;
    // These reach only to z = -2. Their edges are 2 to 4 from the camera against 12 for the light
    // ahead, so limiting to eight before the frustum test would lose the visible one.
    for (int i = 0; i < 8; ++i) lights.push_back(point({float(i) - 4.0f, 0, -3}, 1));
    lights.push_back(point({0, 0, 15}, 3));
    const auto found = LocalLights::forView(lights, forwardView(), 8);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &lights.back());
}

TEST(LocalLights, SphereTestFollowsTheViewsTurn)
{
    // Turned 90 degrees to the right, the camera looks along +x.
    RenderFrame::View v = forwardView();
    v.view = ViewMath::view(glm::vec3(0.0f), ViewMath::fromEuler(0, 90, 0));
    const glm::mat4 vp = v.projection * v.view;
    EXPECT_TRUE(LocalLights::sphereInFrustum(vp, {10, 0, 0}, 1));
    EXPECT_FALSE(LocalLights::sphereInFrustum(vp, {0, 0, 10}, 1));
    EXPECT_FALSE(LocalLights::sphereInFrustum(vp, {-10, 0, 0}, 1));
}

} // namespace
} // namespace eng
