// The simulation layer on its own: input checks, handles, ray batches.
#include "tests/physics/SimCar.h"

#include "engine/physics/FrictionCurve.h"

#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include <cstdint>

using namespace eng;
using namespace eng::test;

TEST(FrictionCurveTest, ValuesAlongTheCurve)
{
    const FrictionCurve c = FrictionCurve::forwardDefault();  // (0.4, 1) to (0.8, 0.5)
    struct Case {
        float slip, value, limit;
    };
    // Up to the peak the value rises in a straight line, 0.2 / 0.4 = 0.5, and the sign of the slip
    // does not matter. From there it falls in a straight line to the tail, so 0.6, halfway, gives
    // 0.75, and past 0.8 it stays at 0.5. The limit differs only before the peak, where it is
    // already the peak value 1.
    for (const Case k : {Case{0.0f, 0.0f, 1.0f}, Case{0.2f, 0.5f, 1.0f}, Case{-0.2f, 0.5f, 1.0f}, Case{0.4f, 1.0f, 1.0f},
                         Case{0.6f, 0.75f, 0.75f}, Case{0.8f, 0.5f, 0.5f}, Case{5.0f, 0.5f, 0.5f}}) {
        SCOPED_TRACE(k.slip);
        EXPECT_NEAR(c.evaluate(k.slip), k.value, 1e-5f);
        EXPECT_NEAR(c.limit(k.slip), k.limit, 1e-5f);
    }
    FrictionCurve stiff = c;
    stiff.stiffness = 2.0f;
    // Stiffness multiplies the whole curve: the tail value 0.5 becomes 1, and the initial slope 1
    // / 0.4 = 2.5 becomes 5.
    EXPECT_NEAR(stiff.evaluate(0.8f), 1.0f, 1e-5f);
    EXPECT_NEAR(stiff.slope(), 5.0f, 1e-5f);
}

TEST(SimulationTest, BadBodiesAreRefusedWithAReason)
{
    struct Case {
        const char* what;
        BodyDesc body;
        std::vector<ShapeDesc> shapes;
        const char* reason;
    };
    ShapeDesc box, flatBox, hugeBox, hugeSphere, plane, flatHull, badLayer;
    flatBox.halfExtents = {1, 0, 1};
    hugeBox.halfExtents = {1, std::numeric_limits<float>::infinity(), 1};  // a size of 3e38 times a scale
    hugeSphere.kind = ShapeKind::Sphere;
    hugeSphere.radius = std::numeric_limits<float>::infinity();
    plane.kind = ShapeKind::Plane;
    flatHull.kind = ShapeKind::Hull;
    // Four corners of a unit square at y = 0, so the points are distinct but enclose no volume.
    flatHull.points = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    badLayer.layer = 32;
    BodyDesc dynamic, massless, fixed;
    massless.mass = 0.0f;
    fixed.isStatic = true;
    // Each case is meant to break one rule, so the reason points at that rule. The last field is
    // searched for inside the message, which may say more around it; rewording these parts of a
    // message breaks the test.
    const std::vector<Case> cases = {
        {"no mass", massless, {box}, "mass above 0"},
        {"flat box", fixed, {flatBox}, "half extents above 0"},
        {"huge box", fixed, {hugeBox}, "box's size is too large"},
        {"huge sphere", dynamic, {hugeSphere}, "sphere's radius is too large"},
        {"moving plane", dynamic, {plane}, "plane must be the only solid shape of a static body"},
        {"plane with company", fixed, {plane, box}, "plane must be the only solid shape"},
        {"flat hull", fixed, {flatHull}, "all lie in one plane"},
        {"layer 32", fixed, {badLayer}, "layer must be 0..31"},
    };
    Simulation sim;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string err;
        EXPECT_FALSE(sim.addBody(c.body, c.shapes, &err));
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
    // A refusal must leave nothing half added: after all the cases the count is still 0.
    EXPECT_EQ(sim.bodyCount(), 0u);
}

TEST(SimulationTest, HandlesOfRemovedBodiesAndTheirWheelsGoStale)
{
    Simulation sim;
    addGround(sim);
    SimCar car(sim);
    const BodyId old = car.body;
    const WheelId wheel = car.wheels[0];
    // The shape handles have to be fetched while the body is alive, since they are reached through
    // its handle.
    const std::vector<ShapeId> shapes = sim.shapes(old);
    sim.removeBody(old);
    EXPECT_FALSE(sim.valid(old));
    EXPECT_FALSE(sim.valid(wheel));
    EXPECT_FALSE(sim.bodyOf(shapes[0]));
    SimCar again(sim);  // reuses the slots
    // The old handles are asked again now that the slots are taken. A handle that was no more than
    // a slot index would pass for the new car's here.
    EXPECT_FALSE(sim.valid(old));
    EXPECT_FALSE(sim.valid(wheel));
    EXPECT_TRUE(sim.valid(again.wheels[0]));
    sim.setVelocity(old, {1, 0, 0});  // ignored, not the new body
    // The new car has not been stepped yet, so its velocity is still exactly zero and an exact
    // comparison is right.
    EXPECT_EQ(sim.velocity(again.body), glm::vec3(0.0f));
}

TEST(SimulationTest, AKinematicBodyPushesAndTriggersOnBodiesFollowThem)
{
    Simulation sim;
    addGround(sim);
    BodyDesc pusher;
    pusher.kinematic = true;
    pusher.position = {0, 0.5f, 0};
    ShapeDesc wall;
    wall.halfExtents = {1, 0.5f, 0.1f};
    ShapeDesc sensor;
    sensor.isTrigger = true;
    sensor.halfExtents = {0.2f, 0.2f, 0.2f};
    // The sensor starts 3 m behind the wall. Its underside is at y = 0.3, clear of the ground, so
    // a trigger event could only come from the crate.
    sensor.position = {0, 0, -3};
    const std::vector<ShapeDesc> pusherShapes = {wall, sensor};
    const BodyId p = sim.addBody(pusher, pusherShapes);
    BodyDesc crate;
    crate.mass = 50;
    crate.position = {0, 0.5f, 1.0f};
    ShapeDesc cube;
    cube.halfExtents = {0.4f, 0.4f, 0.4f};
    const BodyId c = sim.addBody(crate, std::span<const ShapeDesc>(&cube, 1));
    int enters = 0;
    for (int i = 0; i < 150; ++i) {
        // The pusher advances 0.02 m per 0.02 s step, which is 1 m/s, and ends at z = 2.98. The
        // wall's front is then at 3.08, so a crate of half size 0.4 that was pushed all the way
        // has its centre near 3.48, well past the 2.5 asked for.
        sim.setPose(p, {0, 0.5f, 0.02f * static_cast<float>(i)}, glm::quat(1, 0, 0, 0));
        sim.step(0.02f);
        for (const ContactEvent& e : sim.contacts())
            if (e.trigger && e.kind == ContactEvent::Kind::Begin) ++enters;
    }
    EXPECT_GT(sim.position(c).z, 2.5f) << "pushed along";
    EXPECT_EQ(enters, 0) << "the crate stays ahead of the trailing sensor";
    // The sensor's centre has come to z = -0.02, so it covers z = 0, where this ray goes down. Had
    // it stayed at z = -3, the ray would meet the ground instead, which is no trigger. The fifth
    // value, true, lets the ray hit triggers.
    const auto hit = sim.raycast({{0, 3, 3 - 3.0f}, {0, -1, 0}, 10.0f, 0xffffffffu, true, {}});
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(sim.isTrigger(hit->shape)) << "the sensor moved with its body";
}

// Static shapes of every kind, some triggers, three layers, and a car among
// them: the scene the batch tests compare raycastBatch and raycast on.
struct BatchScene {
    Simulation sim;
    std::uint32_t s = 7;
    // Optional because a SimCar cannot exist without a Simulation and is added after the static
    // shapes. It holds a reference to the sim of this very object, so a BatchScene must stay where
    // it was built and not be copied or moved.
    std::optional<SimCar> car;

    float rnd()
    {
        // A linear congruential generator: the unsigned product wraps at 2^32, and dividing by
        // 2^32 brings the result into 0 to 1. From the seed 7 the first state is 1025555898, which
        // gives about 0.239. Scene and rays draw from the same state, so an extra call shifts
        // every value after it.
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s) / 4294967296.0f;
    }

    BatchScene()
    {
        BodyDesc fixed;
        fixed.isStatic = true;
        ShapeDesc plane;
        plane.kind = ShapeKind::Plane;
        sim.addBody(fixed, std::span<const ShapeDesc>(&plane, 1));
        for (int i = 0; i < 12; ++i) {
            BodyDesc b = fixed;
            b.position = {rnd() * 6 - 3, rnd() * 1.5f, rnd() * 6 - 3};
            // The added 0.1 keeps the axis away from the zero vector, which normalize would turn
            // into NaN.
            b.rotation = glm::angleAxis(rnd() * 6.28f, glm::normalize(glm::vec3(rnd(), rnd() + 0.1f, rnd())));
            ShapeDesc d;
            // Kind, trigger flag and layer repeat every 4, 5 and 3 shapes so that they mix. The
            // triggers are shapes 0, 5 and 10, which have kinds 0, 1 and 2 and layers 0, 2 and 1.
            d.kind = static_cast<ShapeKind>(i % 4);
            d.halfExtents = {0.2f + rnd(), 0.2f + rnd(), 0.2f + rnd()};
            d.radius = 0.2f + rnd() * 0.5f;
            d.height = 1.5f;
            d.points = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0, 0.8f, 0}};
            d.isTrigger = i % 5 == 0;
            d.layer = static_cast<std::uint32_t>(i % 3);
            sim.addBody(b, std::span<const ShapeDesc>(&d, 1));
        }
        car.emplace(sim, glm::vec3{0, 1.0f, 0});  // a compound moving body among them
    }

    // Each ray of the batch against its single query: same hit, shape, distance, normal.
    int expectBatchMatchesSingles(const std::vector<RayQuery>& rays)
    {
        // The results need one slot per ray before the call; slot i belongs to ray i.
        std::vector<std::optional<RayResult>> batch(rays.size());
        sim.raycastBatch(rays, batch);
        int hits = 0;
        for (std::size_t i = 0; i < rays.size(); ++i) {
            SCOPED_TRACE(i);
            const auto one = sim.raycast(rays[i]);
            EXPECT_EQ(one.has_value(), batch[i].has_value());
            // The mismatch is already recorded above. Skipping here keeps the lines below from
            // reading an empty optional when only one side hit.
            if (!one || !batch[i]) continue;
            ++hits;
            EXPECT_EQ(one->shape, batch[i]->shape);
            // Compared without a tolerance: the batch has to give the very same floats as the
            // single query, not merely close ones.
            EXPECT_EQ(one->distance, batch[i]->distance);
            EXPECT_EQ(one->normal, batch[i]->normal);
            EXPECT_EQ(one->point, batch[i]->point);
        }
        // The caller checks this count, because a batch in which nothing hits would agree with its
        // single queries without proving much.
        return hits;
    }
};

TEST(SimulationTest, ABatchGivesEachRayExactlyItsSingleAnswer)
{
    BatchScene scene;
    Simulation& sim = scene.sim;
    SimCar& car = *scene.car;
    auto rnd = [&scene] { return scene.rnd(); };
    std::vector<RayQuery> rays;
    for (int i = 0; i < 400; ++i) {
        RayQuery q;
        q.origin = {rnd() * 4 - 2, rnd() * 2, rnd() * 4 - 2};
        q.direction = {rnd() * 2 - 1, rnd() * 2 - 1, rnd() * 2 - 1};
        q.maxDistance = 0.5f + rnd() * 3;
        // Filters change from ray to ray within this one batch: triggers count for even rays, each
        // seventh ray sees only layers 0 and 2 (mask 0x5), and each eleventh passes through the
        // car. Ray 0 has all three at once.
        q.hitTriggers = i % 2 == 0;
        q.layerMask = i % 7 == 0 ? 0x5u : 0xffffffffu;
        if (i % 11 == 0) q.ignoreBody = car.body;
        rays.push_back(q);
    }
    std::vector<std::optional<RayResult>> batch(rays.size());
    sim.raycastBatch(rays, batch);
    int hits = 0, triggers = 0;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        SCOPED_TRACE(i);
        const auto one = sim.raycast(rays[i]);
        // This has to stop the test rather than just record a failure, as the lines below read
        // batch[i] whenever the single ray hit.
        ASSERT_EQ(one.has_value(), batch[i].has_value());
        if (!one) continue;
        ++hits;
        triggers += sim.isTrigger(one->shape) ? 1 : 0;
        EXPECT_EQ(one->shape, batch[i]->shape);
        EXPECT_EQ(one->distance, batch[i]->distance);
        EXPECT_EQ(one->normal, batch[i]->normal);
        // The directions are random and not of unit length, yet the distance reported must still
        // stay within maxDistance.
        EXPECT_LE(one->distance, rays[i].maxDistance);
        if (rays[i].ignoreBody) {
            EXPECT_FALSE(sim.bodyOf(one->shape) == car.body);
        }
    }
    // These two floors make sure the comparison had real hits, and hits on triggers, to work on.
    EXPECT_GT(hits, 100);
    EXPECT_GT(triggers, 0);
}

// A batch whose rays all filter alike drops the shapes none admits once for
// the batch; fans repeat each direction for several origins. Each ray still
// gets exactly its single answer, also with bad rays in among good ones.
TEST(SimulationTest, ABatchFilteringAlikeGivesEachRayItsSingleAnswer)
{
    BatchScene scene;
    struct Case {
        const char* what;
        std::uint32_t layerMask;
        bool hitTriggers;
        bool ignoreCar;
    };
    const Case cases[] = {
        {"everything", 0xffffffffu, true, false},
        {"no triggers", 0xffffffffu, false, false},
        {"layers 0 and 2", 0x5u, true, false},
        {"layer 1, no triggers", 0x2u, false, false},
        {"the car passed through", 0xffffffffu, false, true},
        {"no layer", 0x0u, true, false},
    };
    // The scene is never stepped, so all cases meet the same shapes, while the generator runs on
    // and gives each case new rays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<RayQuery> rays;
        for (int i = 0; i < 300; ++i) {
            RayQuery q;
            q.origin = {scene.rnd() * 4 - 2, scene.rnd() * 2, scene.rnd() * 4 - 2};
            q.direction = {scene.rnd() * 2 - 1, scene.rnd() * 2 - 1, scene.rnd() * 2 - 1};
            q.maxDistance = 0.5f + scene.rnd() * 3;
            q.layerMask = c.layerMask;
            q.hitTriggers = c.hitTriggers;
            if (c.ignoreCar) q.ignoreBody = scene.car->body;
            rays.push_back(q);
            // The same direction from two more origins, as a fan casts it.
            for (float side : {-0.3f, 0.3f}) {
                q.origin += glm::vec3(side, 0, 0);
                rays.push_back(q);
            }
            // Six times per case, at i = 7, 57 and so on up to 257, two bad rays follow the good
            // ones. They are compared like the rest: batch and single query must agree on them
            // too, and they must not disturb their neighbours.
            if (i % 50 == 7) {
                q.origin.x = std::numeric_limits<float>::quiet_NaN();  // after a good ray of that direction
                rays.push_back(q);
                // Replacing the whole origin clears the NaN, so the negative length is the only
                // thing wrong with this second ray.
                q.origin = {0, 1, 0};
                q.maxDistance = -1.0f;
                rays.push_back(q);
            }
        }
        const int hits = scene.expectBatchMatchesSingles(rays);
        // With a mask of 0 no layer is admitted, so not one ray may hit; the other cases must hit
        // often enough for the comparison to mean something.
        if (c.layerMask != 0) EXPECT_GT(hits, 50);
        else EXPECT_EQ(hits, 0);
    }
}

// A car's wheels find their ground in one batch per step; a lone wheel's
// refresh casts its own ray. Both answer alike, over static bumps, a pushed
// crate, and with one wheel disabled (so the batch skips one).
TEST(SimulationTest, WheelsProbedTogetherFindWhatEachFindsAlone)
{
    Simulation sim;
    addGround(sim);
    BodyDesc fixed;
    fixed.isStatic = true;
    for (int i = 0; i < 6; ++i) {
        // The bumps alternate between x = -0.8 and 0.8, the lines the wheels roll along, from z =
        // 2.5 to z = 10. Being centred on the ground, they stand out by 0.12 as spheres and 0.08
        // as boxes.
        fixed.position = {i % 2 ? 0.8f : -0.8f, 0.0f, 2.5f + 1.5f * static_cast<float>(i)};
        ShapeDesc bump;
        bump.kind = i % 3 == 0 ? ShapeKind::Sphere : ShapeKind::Box;
        bump.radius = 0.12f;
        bump.halfExtents = {0.3f, 0.08f, 0.3f};
        sim.addBody(fixed, std::span<const ShapeDesc>(&bump, 1));
    }
    BodyDesc crate;
    crate.mass = 30.0f;
    crate.position = {0.8f, 0.15f, 12.0f};
    ShapeDesc box;
    box.kind = ShapeKind::Box;
    box.halfExtents = {0.4f, 0.15f, 0.4f};
    sim.addBody(crate, std::span<const ShapeDesc>(&box, 1));
    SimCar car(sim, {0, 0.8f, 0});
    car.motor(300.0f);
    int grounded = 0, offGround = 0;
    for (int step = 0; step < 250; ++step) {
        SCOPED_TRACE(step);
        // The rear left wheel is off for steps 100 to 150, both included. Those 51 steps are what
        // the check for more than 40 wheel states off the ground relies on.
        sim.wheel(car.wheels[2]).enabled = step < 100 || step > 150;
        sim.step(0.02f);
        for (WheelId w : car.wheels) {
            // This must be a copy: refreshWheel renews the wheel's state in place, and a reference
            // would compare the new state with itself. Nothing is stepped between the two probes,
            // so both see the same world.
            const WheelState together = sim.wheelState(w);
            sim.refreshWheel(w);
            const WheelState& alone = sim.wheelState(w);
            ASSERT_EQ(together.grounded, alone.grounded);
            EXPECT_EQ(together.shape, alone.shape);
            EXPECT_EQ(together.compression, alone.compression);
            EXPECT_EQ(together.centre, alone.centre);
            // Contact point and normal are compared only for a wheel on the ground; the fields
            // above must agree in either case.
            if (!alone.grounded) {
                ++offGround;
                continue;
            }
            ++grounded;
            EXPECT_EQ(together.point, alone.point);
            EXPECT_EQ(together.normal, alone.normal);
        }
    }
    EXPECT_GT(car.position().z, 14.0f) << "drove over the bumps and the crate";
    EXPECT_GT(grounded, 500);
    EXPECT_GT(offGround, 40) << "the disabled wheel";
}

// Static shapes share merged objects inside the simulation; from outside each
// is still its own body: rays, contacts and moves name and treat it alone.
class ManyStatics : public ::testing::Test {
protected:
    static constexpr int kSide = 9;  // a 9 x 9 grid of pillars, 10 m apart, across several ground cells
    ManyStatics()
    {
        addGround(sim);
        for (int i = 0; i < kSide * kSide; ++i) {
            BodyDesc b;
            b.isStatic = true;
            // The column i % 9 sets x and the row i / 9 sets z, each from -40 to 40. Pillar 40 is
            // in column 4 of row 4 and so stands at the origin; pillar 12 is at x = -10, z = -30.
            b.position = {10.0f * static_cast<float>(i % kSide) - 40.0f, 1.0f, 10.0f * static_cast<float>(i / kSide) - 40.0f};
            b.rotation = glm::angleAxis(0.3f * static_cast<float>(i), glm::vec3(0, 1, 0));
            ShapeDesc d;
            // Whatever its kind, a pillar has to reach exactly 1 above its centre, since
            // expectRaysFind expects the same distance for all of them. The capsules keep the
            // default height.
            d.kind = static_cast<ShapeKind>(i % 3);  // boxes, spheres and capsules
            d.halfExtents = {1.0f, 1.0f, 1.0f};
            d.radius = 1.0f;
            pillars.push_back(sim.addBody(b, std::span<const ShapeDesc>(&d, 1)));
            pillarShapes.push_back(sim.shapes(pillars.back())[0]);
            places.push_back(b.position);
        }
    }
    // Gives the start of a ray, not the pillar's upper face: 5 above the centre, at y = 6. From
    // there the pillar's top at y = 2 is 4 away and the ground at y = 0 is 6 away, the two
    // distances expectRaysFind tells apart.
    glm::vec3 top(int i) const { return places[static_cast<std::size_t>(i)] + glm::vec3(0, 5, 0); }
    std::optional<RayResult> down(const glm::vec3& from) const
    {
        return sim.raycast({from, {0, -1, 0}, 10.0f, 0xffffffffu, true, {}});
    }
    // Each standing pillar is what a ray straight down onto it finds, one by
    // one and in a batch; a removed one lets the ray through to the ground.
    void expectRaysFind(const std::vector<bool>& removed)
    {
        std::vector<RayQuery> rays;
        for (int i = 0; i < kSide * kSide; ++i) rays.push_back({top(i), {0, -1, 0}, 10.0f, 0xffffffffu, true, {}});
        std::vector<std::optional<RayResult>> batch(rays.size());
        sim.raycastBatch(rays, batch);
        for (int i = 0; i < kSide * kSide; ++i) {
            SCOPED_TRACE(i);
            const auto one = down(top(i));
            ASSERT_TRUE(one.has_value());
            ASSERT_TRUE(batch[static_cast<std::size_t>(i)].has_value());
            EXPECT_EQ(one->shape, batch[static_cast<std::size_t>(i)]->shape);
            if (removed[static_cast<std::size_t>(i)]) {
                EXPECT_NEAR(one->distance, 6.0f, 1e-4f) << "through to the ground";
            } else {
                EXPECT_EQ(one->shape, pillarShapes[static_cast<std::size_t>(i)]);
                EXPECT_NEAR(one->distance, 4.0f, 1e-4f);
            }
        }
    }
    // Drops a cube from just above a pillar's top (pillar i, or one at
    // `place`); the shape its first contact names.
    ShapeId dropOnto(int i) { return dropAt(places[static_cast<std::size_t>(i)]); }
    ShapeId dropAt(const glm::vec3& place)
    {
        BodyDesc c;
        c.mass = 10;
        // The cube's underside starts at y = 3.2, which is 1.2 above a pillar's top. At 9.8 m/s²
        // it lands after about 0.5 s, or after about 0.8 s on bare ground, both inside the 60
        // steps (1.2 s) allowed.
        c.position = place + glm::vec3(0, 2.5f, 0);
        ShapeDesc cube;
        cube.halfExtents = {0.3f, 0.3f, 0.3f};
        const BodyId body = sim.addBody(c, std::span<const ShapeDesc>(&cube, 1));
        const ShapeId own = sim.shapes(body)[0];
        ShapeId met;
        for (int s = 0; s < 60 && !met; ++s) {
            sim.step(0.02f);
            for (const ContactEvent& e : sim.contacts())
                if (e.kind == ContactEvent::Kind::Begin && (e.a == own || e.b == own)) met = e.a == own ? e.b : e.a;
        }
        // The cube has to go, or the next drop on this spot would land on it. If nothing was met
        // in time, the default ShapeId is returned.
        sim.removeBody(body);
        return met;
    }

    Simulation sim;
    std::vector<BodyId> pillars;
    std::vector<ShapeId> pillarShapes;
    std::vector<glm::vec3> places;
};

TEST_F(ManyStatics, RaysAndContactsNameEachShapeThroughRemovalsInAnyOrder)
{
    std::vector<bool> removed(static_cast<std::size_t>(kSide * kSide), false);
    expectRaysFind(removed);
    EXPECT_EQ(dropOnto(40), pillarShapes[40]);
    auto remove = [&](int i) {
        sim.removeBody(pillars[static_cast<std::size_t>(i)]);
        removed[static_cast<std::size_t>(i)] = true;
    };
    // One out of the middle, a new one in its place, then the one added last
    // before it, the first, and more: the rest keep their names throughout.
    remove(40);
    expectRaysFind(removed);
    BodyDesc b;
    b.isStatic = true;
    b.position = places[40];
    ShapeDesc d;
    d.halfExtents = {1.0f, 1.0f, 1.0f};
    // The new body has handles of its own, so both stored ones are replaced; the old ones stay
    // stale although the place is the same.
    pillars[40] = sim.addBody(b, std::span<const ShapeDesc>(&d, 1));
    pillarShapes[40] = sim.shapes(pillars[40])[0];
    removed[40] = false;
    // Pillar 80 is the last of the first filling and 0 its first. 7, 8 and 9 run across the end of
    // a row, and so do 33 to 36.
    for (int i : {kSide * kSide - 1, 0, 7, 8, 9, 33, 34, 35, 36, 50}) remove(i);
    expectRaysFind(removed);
    // These are pillars still standing next to gaps, such as 1 beside 0 and 79 beside 80, and also
    // 40, the one added anew.
    for (int i : {1, 10, 40, 41, 79}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dropOnto(i), pillarShapes[static_cast<std::size_t>(i)]);
    }
}

TEST_F(ManyStatics, AStaticBodyThatMovesIsFoundWhereItWentAndNotWhereItWas)
{
    const glm::vec3 was = places[12];
    const glm::vec3 now = was + glm::vec3(5, 0, 5);  // between the pillars
    // The move also turns the pillar, a box, back to no rotation. The handles are kept: the checks
    // below expect the same ShapeId at the new place.
    sim.setPose(pillars[12], now, glm::quat(1, 0, 0, 0));
    auto hit = down(now + glm::vec3(0, 5, 0));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->shape, pillarShapes[12]);
    hit = down(was + glm::vec3(0, 5, 0));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 6.0f, 1e-4f) << "the old place is empty";
    EXPECT_EQ(dropAt(now), pillarShapes[12]);
    // With the pillar gone from here, the cube falls on to the ground and names that shape
    // instead.
    EXPECT_FALSE(dropOnto(12) == pillarShapes[12]);
    std::vector<bool> removed(static_cast<std::size_t>(kSide * kSide), false);
    // The pillar comes back without its first rotation. That does not matter to expectRaysFind,
    // whose ray goes down through the centre, where the box is equally high at any turn about y.
    sim.setPose(pillars[12], was, glm::quat(1, 0, 0, 0));  // and back again
    expectRaysFind(removed);
    EXPECT_EQ(dropOnto(13), pillarShapes[13]);
}

TEST(SimulationTest, StaticShapesSideBySideKeepTheirOwnFriction)
{
    Simulation sim;
    std::vector<float> slid;
    std::vector<BodyId> sliders;
    for (float friction : {0.0f, 1.0f, 0.0f}) {
        BodyDesc pad;
        pad.isStatic = true;
        // sliders.size() is still the index of this round, so the pads stand at x = 0, 4 and 8.
        // With a half width of 1.5 they leave gaps of 1 m, and each cube touches only its own pad.
        pad.position = {4.0f * static_cast<float>(sliders.size()), -0.5f, 0};
        ShapeDesc d;
        d.halfExtents = {1.5f, 0.5f, 20.0f};
        d.friction = friction;
        sim.addBody(pad, std::span<const ShapeDesc>(&d, 1));
        BodyDesc box;
        box.mass = 5;
        box.position = {pad.position.x, 0.25f, 0};
        ShapeDesc cube;
        cube.halfExtents = {0.25f, 0.25f, 0.25f};
        sliders.push_back(sim.addBody(box, std::span<const ShapeDesc>(&cube, 1)));
        sim.setVelocity(sliders.back(), {0, 0, 4});
    }
    // In 2 s a cube at 4 m/s covers 8 m when nothing brakes it, so 7 leaves a margin, and the pads
    // reach to z = 20. Stopping within 2.5 m takes a friction of about 16 / (2 * 9.8 * 2.5) = 0.33
    // or more.
    for (int s = 0; s < 100; ++s) sim.step(0.02f);
    for (BodyId b : sliders) slid.push_back(sim.position(b).z);
    EXPECT_GT(slid[0], 7.0f) << "frictionless: still sliding";
    EXPECT_LT(slid[1], 2.5f) << "full friction: stopped soon";
    EXPECT_GT(slid[2], 7.0f);
}
