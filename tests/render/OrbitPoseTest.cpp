/*
 * Checks where an orbiting camera is placed and which way it faces. Three orbits, each a height
 * and a radius around the follow point, are blended by the vertical value; the heading then picks
 * the place on the circle and the look-at point sets the rotation. Two more tests feed values that
 * leave no usable number or direction.
 */
#include "engine/render/OrbitPose.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

struct PoseCase {
    const char* what;
    float heading;
    float vertical;
    glm::vec3 expected;
};

TEST(OrbitPose, HeadingAndVerticalPlaceTheCameraOnTheOrbits)
{
    OrbitPose::Input in;
    in.follow = {10, 0, 5};
    in.lookAt = {10, 1, 5};
    // Each orbit is height, then radius. On the middle one, heading 0 gives z = 5 - 6 = -1 at
    // height 2, and heading 90 gives x = 10 - 6 = 4. Vertical 0.25 lies halfway from bottom to
    // middle: height 1.25, radius 5, so z = 0.
    in.bottom = {0.5f, 4.0f};
    in.middle = {2.0f, 6.0f};
    in.top = {6.0f, 2.0f};
    const PoseCase cases[] = {
        {"behind on the middle orbit", 0, 0.5f, {10, 2, -1}},
        {"bottom orbit", 0, 0.0f, {10, 0.5f, 1}},
        {"top orbit", 0, 1.0f, {10, 6, 3}},
        {"halfway bottom to middle", 0, 0.25f, {10, 1.25f, 0}},
        {"heading 90 puts it on -x", 90, 0.5f, {4, 2, 5}},
        {"heading 180 in front", 180, 0.5f, {10, 2, 11}},
        {"heading -90", -90, 0.5f, {16, 2, 5}},
        {"heading 450 wraps like 90", 450, 0.5f, {4, 2, 5}},
        {"vertical above 1 clamps", 0, 3.0f, {10, 6, 3}},
        {"vertical below 0 clamps", 0, -1.0f, {10, 0.5f, 1}},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.what);
        in.headingDeg = c.heading;
        in.vertical = c.vertical;
        const OrbitPose::Pose p = OrbitPose::compute(in);
        EXPECT_NEAR(glm::distance(p.position, c.expected), 0.0f, 1e-4f);
        const glm::vec3 forward = p.rotation * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::distance(forward, glm::normalize(in.lookAt - p.position)), 0.0f, 1e-4f);
        EXPECT_NEAR((p.rotation * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f);  // level horizon
    }
}

TEST(OrbitPose, BadValuesFallBackToTheMiddle)
{
    OrbitPose::Input in;
    in.vertical = std::nanf("");
    in.headingDeg = INFINITY;
    const OrbitPose::Pose p = OrbitPose::compute(in);
    EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z));
    EXPECT_NEAR(p.position.y, in.middle.height, 1e-5f);
}

TEST(OrbitPose, LookAtOnTheCameraKeepsTheHeading)
{
    OrbitPose::Input in;
    // No height and no radius puts the camera on its target, so there is no direction to
    // normalise; heading 90 must still face +x.
    in.middle = {0.0f, 0.0f};
    in.headingDeg = 90;
    const OrbitPose::Pose p = OrbitPose::compute(in);
    EXPECT_NEAR(glm::distance(p.rotation * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

} // namespace
} // namespace eng
