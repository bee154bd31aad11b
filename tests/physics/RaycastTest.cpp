// Physics::raycast against colliders: nearest hit, triggers, layers, own parts.
#include "tests/physics/PhysicsFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <limits>

using namespace physics_test;

class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override
    {
        // Along +z from the origin: a trigger at 3, a box at 6 (layer 2), a sphere at 9.
        show(scene({R"({"name": "Zone", "position": [0, 0, 3], "components": [{"class": "BoxCollider", "isTrigger": true, "size": [2, 2, 1]}]})",
                    R"({"name": "Wall", "position": [0, 0, 6], "components": [{"class": "BoxCollider", "size": [2, 2, 1], "layer": 2}]})",
                    R"({"name": "Ball", "position": [0, 0, 9], "components": [{"class": "SphereCollider", "radius": 0.5}]})",
                    R"({"name": "Ramp", "position": [5, 0, 0], "components": [{"class": "WedgeCollider", "size": [2, 1, 4]}]})"}));
    }
    // The direction is passed on as given, without normalising, so tests can try long and zero
    // directions.
    static eng::RaycastParams along(glm::vec3 origin, glm::vec3 dir, float max = 100.0f)
    {
        eng::RaycastParams p;
        p.origin = origin;
        p.direction = dir;
        p.maxDistance = max;
        return p;
    }
};

TEST_F(RaycastTest, NearestHitByCase)
{
    struct Case {
        const char* what;
        eng::RaycastParams ray;
        const char* object;  // nullptr: no hit
        float distance;
        bool trigger;
    };
    eng::RaycastParams noTriggers = along({0, 0, 0}, {0, 0, 1});
    // Each variant changes one more thing: first triggers are dropped, then the wall's layer as
    // well, so the hit moves from zone to wall to ball.
    noTriggers.hitTriggers = false;
    eng::RaycastParams skipLayer2 = noTriggers;
    // Each layer is one bit of the mask. Inverting 1 << 2 clears bit 2 and leaves the other layers
    // set.
    skipLayer2.layerMask = ~(1u << 2);
    // Distances run to the near surface: the zone at 3 is 1 m deep, so 3 - 0.5 = 2.5, and the ball
    // gives 9 - 0.5 = 8.5. From z = 4.5 the wall is 1 m away although the direction has length 7,
    // so distance is in metres and not in multiples of the direction. The ramp is met at y = 0,
    // halfway up its slope.
    const std::vector<Case> cases = {
        {"the trigger is nearest and is reported", along({0, 0, 0}, {0, 0, 1}), "Zone", 2.5f, true},
        {"triggers left out", noTriggers, "Wall", 5.5f, false},
        {"layer 2 masked off as well", skipLayer2, "Ball", 8.5f, false},
        {"too short", along({0, 0, 0}, {0, 0, 1}, 2.0f), nullptr, 0, false},
        {"backwards finds nothing", along({0, 0, 0}, {0, 0, -1}), nullptr, 0, false},
        {"direction of any length", along({0, 0, 4.5f}, {0, 0, 7}), "Wall", 1.0f, false},
        {"starting inside the wall sees what lies beyond", along({0, 0, 6}, {0, 0, 1}), "Ball", 2.5f, false},
        {"down onto the ramp's slope", along({5, 5, 0}, {0, -1, 0}), "Ramp", 5.0f, false},
        {"zero direction", along({0, 0, 0}, {0, 0, 0}), nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = eng::Physics::raycast(c.ray);
        if (!c.object) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->transform->object().name(), c.object);
        EXPECT_EQ(hit->collider->isTrigger, c.trigger);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        // The direction must be normalised here, or the row with length 7 would expect a point
        // seven times too far along.
        EXPECT_NEAR(glm::length(hit->point - (c.ray.origin + glm::normalize(c.ray.direction) * c.distance)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-5f);
        // A negative dot product means that the normal points back against the ray.
        EXPECT_LT(glm::dot(hit->normal, c.ray.direction), 0.0f) << "faces the ray";
    }
}

TEST_F(RaycastTest, ABatchAnswersEachRayAsASingleQueryDoes)
{
    std::vector<eng::RaycastParams> rays;
    // Sweeps 37 angles in steps of 5 degrees, from +z through straight down to -z, at three
    // sideways offsets: 111 rays. They start in the gap between zone and wall and reach 2 m, so
    // the set holds both hits and misses.
    for (int i = 0; i <= 36; ++i)
        for (float side : {-0.6f, 0.0f, 0.6f}) {
            const float a = glm::radians(5.0f * static_cast<float>(i));
            rays.push_back(along({side, 0.2f, 5.0f}, {0, -std::sin(a), std::cos(a)}, 2.0f));
        }
    // The results are sized beforehand, one slot for each ray, and slot i answers ray i.
    std::vector<std::optional<eng::RaycastHit>> out(rays.size());
    eng::Physics::raycastBatch(rays, out);
    int hits = 0;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        SCOPED_TRACE(i);
        const auto single = eng::Physics::raycast(rays[i]);
        ASSERT_EQ(single.has_value(), out[i].has_value());
        if (!single) continue;
        ++hits;
        EXPECT_EQ(single->collider, out[i]->collider);
        // Compared exactly, without a tolerance: batch and single query must give the same float.
        EXPECT_EQ(single->distance, out[i]->distance);
    }
    // Without this, a batch in which every ray missed would pass without comparing a single hit.
    EXPECT_GT(hits, 10);
}

// Unset, a ray reaches 1000 m; an infinite length is taken as a very long one.
TEST_F(RaycastTest, ARayOfDefaultLengthReaches1000Metres)
{
    const struct {
        float x, z;
    } boxes[] = {{0, -990}, {10, -1010}};  // near faces 989.5 m and 1009.5 m from the origin line
    for (const auto& b : boxes) {
        // The boxes lie toward -z, away from the objects of SetUp(), and 10 m apart in x so that
        // the nearer one does not block the ray to the farther one.
        eng::SceneObject& far = engine->scenes().createObject("Far");
        far.transform().setPosition({b.x, 0, b.z});
        far.addComponent<eng::BoxCollider>().size = {2, 2, 1};
    }
    eng::RaycastParams ray;
    ray.direction = {0, 0, -1};
    // No frame has run since the boxes were added, so the query has to see new colliders at once.
    auto hit = eng::Physics::raycast(ray);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 989.5f, 1e-2f);
    ray.origin = {10, 0, 0};
    EXPECT_FALSE(eng::Physics::raycast(ray).has_value()) << "beyond the default length";
    ray.maxDistance = std::numeric_limits<float>::infinity();
    hit = eng::Physics::raycast(ray);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 1009.5f, 1e-2f);
}

// A capsule no taller than its width is a sphere, and rays find it from every side.
TEST_F(RaycastTest, ACapsuleIsHitFromEverySideWhateverItsHeight)
{
    for (float height : {0.4f, 1.0f, 3.0f}) {  // radius 0.5: below, at and above 2 r
        SCOPED_TRACE(height);
        eng::SceneObject& o = engine->scenes().createObject("Pill");
        o.transform().setPosition({30, 0, 0});
        auto& capsule = o.addComponent<eng::CapsuleCollider>();
        capsule.radius = 0.5f;
        capsule.height = height;
        // The height counts as at least twice the radius. Heights 0.4 and 1.0 both give 0.5, so
        // the ray from 5 m above travels 4.5 m; height 3.0 gives 1.5 and 3.5 m.
        const float halfLength = std::max(height, 1.0f) * 0.5f;
        const struct {
            glm::vec3 from, dir;
            float distance;
        } rays[] = {
            {{30, 5, 0}, {0, -1, 0}, 5 - halfLength},
            {{30, -5, 0}, {0, 1, 0}, 5 - halfLength},
            {{25, 0, 0}, {1, 0, 0}, 4.5f},
        };
        for (const auto& r : rays) {
            const auto hit = eng::Physics::raycast(along(r.from, r.dir, 20.0f));
            ASSERT_TRUE(hit.has_value());
            EXPECT_EQ(hit->collider, &capsule);
            EXPECT_NEAR(hit->distance, r.distance, 1e-4f);
        }
        // The next pill goes in the same place, so this one is destroyed and a frame is run before
        // the loop goes on. A leftover pill could be hit instead of the new one.
        engine->scenes().destroy(o);
        engine->runFrame(0.02f);
    }
}

TEST_F(RaycastTest, ACarsOwnPartsAreHitAndNamedByTheirBody)
{
    show(scene({ground(), car()}));
    seconds(1.0f);
    // The box's top is 0.7 m above the car's origin, so a start 3 m up is well outside it.
    const glm::vec3 top = obj("Car").transform().position() + glm::vec3(0, 3, 0);
    const auto hit = eng::Physics::raycast(along(top, {0, -1, 0}));
    ASSERT_TRUE(hit.has_value());
    // The hit names the child that holds the collider, while rigidBody leads to the body on its
    // parent.
    EXPECT_EQ(hit->transform->object().name(), "Body");
    EXPECT_EQ(hit->rigidBody, &body());
}
