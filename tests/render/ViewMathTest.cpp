/*
 * Pins down the camera conventions by projecting known points and rotating known axes: +z is
 * ahead, +x goes right and +y goes up on screen. Expected directions are worked out from sines and
 * cosines here, so fromEuler and lookRotation are each checked against the same independent
 * formula.
 */
#include "engine/render/ViewMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

struct ScreenCase {
    const char* what;
    glm::vec3 world;
    int side;  // -1 left/below, 0 centre, 1 right/above
    int axis;  // 0 x, 1 y
};

TEST(ViewMath, LeftHandedCameraShowsXRightAndYUp)
{
    const glm::mat4 vp = ViewMath::perspective(60.0f, 16.0f / 9.0f, 0.3f, 100.0f) *
                         ViewMath::view(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    const glm::vec2 screen(1280, 720);
    const ScreenCase cases[] = {
        {"ahead", {0, 0, 5}, 0, 0},
        {"right", {1, 0, 5}, 1, 0},
        {"left", {-1, 0, 5}, -1, 0},
        {"up", {0, 1, 5}, 1, 1},
        {"down", {0, -1, 5}, -1, 1},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = ViewMath::worldToScreen(vp, c.world, screen);
        ASSERT_TRUE(p.has_value());
        // Offset from the screen centre along the tested axis, positive meaning right or up.
        const float d = (*p)[c.axis] - screen[c.axis] * 0.5f;
        if (c.side == 0) {
            EXPECT_NEAR(d, 0.0f, 1e-3f);
        } else if (c.side > 0) {
            EXPECT_GT(d, 10.0f);
        } else {
            EXPECT_LT(d, -10.0f);
        }
        // The z result is depth along the view direction, not straight-line distance: (1, 0, 5) is
        // about 5.1 away yet still gives 5.
        EXPECT_NEAR((*p).z, 5.0f, 1e-4f);
    }
    // A point behind the camera has no screen position, so callers must check the result before
    // using it.
    EXPECT_FALSE(ViewMath::worldToScreen(vp, {0, 0, -5}, screen).has_value());
}

TEST(ViewMath, EulerForwardAndLookRotationAgree)
{
    const float angles[][2] = {{0, 0}, {30, 0}, {0, 90}, {-20, 45}, {40, -135}, {10, 180}};
    for (const auto& a : angles) {
        SCOPED_TRACE(testing::Message() << "pitch " << a[0] << " yaw " << a[1]);
        const float th = glm::radians(a[0]), ps = glm::radians(a[1]);
        // Positive pitch looks down: pitch 30 with yaw 0 gives about (0, -0.5, 0.87).
        const glm::vec3 expected(std::sin(ps) * std::cos(th), -std::sin(th), std::cos(ps) * std::cos(th));
        const glm::vec3 f = ViewMath::fromEuler(a[0], a[1], 0.0f) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(f, expected), 0.0f, 1e-5f);
        // Scaled by 3 to show that the direction need not have unit length.
        const glm::quat q = ViewMath::lookRotation(expected * 3.0f);
        EXPECT_NEAR(glm::distance(q * glm::vec3(0, 0, 1), expected), 0.0f, 1e-5f);
        // No roll: the camera's right stays level.
        EXPECT_NEAR((q * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f);
    }
    // A zero vector has no direction; the identity comes back instead of NaNs.
    const glm::quat id = ViewMath::lookRotation(glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(id.w, 1.0f);
}

TEST(ViewMath, CameraPoseMovesTheView)
{
    // Camera at (10, 2, 0) turned to look along +x (yaw 90): a point at
    // (20, 2, 0) is centred, one at (20, 2, -3) is to the left.
    const glm::mat4 vp = ViewMath::perspective(60.0f, 1.0f, 0.3f, 100.0f) *
                         ViewMath::view({10, 2, 0}, ViewMath::fromEuler(0, 90, 0));
    const auto centre = ViewMath::worldToScreen(vp, {20, 2, 0}, {100, 100});
    // Yaw 90 turns the camera's right from +x to -z, so z = 3 falls left of centre.
    const auto left = ViewMath::worldToScreen(vp, {20, 2, 3}, {100, 100});
    ASSERT_TRUE(centre && left);
    EXPECT_NEAR(centre->x, 50.0f, 1e-3f);
    EXPECT_LT(left->x, 50.0f);
}

} // namespace
} // namespace eng
