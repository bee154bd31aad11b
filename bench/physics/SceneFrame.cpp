/*
 * Assembles the car-and-boxes content from scene objects and components, then lets the engine run
 * it. The Impl constructor builds a complete scene, keeps references to the car and wheel
 * components and hands the scene to the engine. Each frame in runFrames sets the wheel inputs,
 * calls Engine::runFrame, and then probes around each wheel from the resulting poses, adding rays
 * and hits to the caller's totals. The frame counter persists between calls, so the steering
 * carries on where it stopped. Log output to stdout is switched off for the lifetime of an Impl.
 */
#include "bench/physics/SceneFrame.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsClasses.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace bench {

using namespace eng;

struct SceneFrame::Impl {
    std::unique_ptr<Engine> engine;
    Ref<RigidBody> car;
    std::array<Ref<WheelCollider>, kWheels> wheels;
    std::vector<glm::vec2> fan;
    std::vector<RaycastParams> rays;
    std::vector<std::optional<RaycastHit>> hits;
    long frame = 0;

    explicit Impl(int obstacles)
    {
        engine = std::make_unique<Engine>();
        Log::setStdout(false);
        registerPhysicsClasses(engine->classes());
        auto scene = std::make_unique<Scene>("bench", 0);
        // Captures scene by reference, so it is usable only until scene is moved into the engine
        // below.
        auto add = [&](std::unique_ptr<SceneObject> o) -> SceneObject& { return scene->addRoot(std::move(o)); };
        {
            SceneObject& g = add(std::make_unique<SceneObject>("Ground"));
            // A box 2 high centred at y = -1 has its top face at y = 0, the level on which the
            // obstacles' undersides lie.
            g.transform().setLocalPosition({0, -1, 0});
            g.addComponent<BoxCollider>().size = {2000, 2, 2000};
        }
        for (const Obstacle& o : makeObstacles(obstacles)) {
            SceneObject& b = add(std::make_unique<SceneObject>("Box"));
            b.transform().setLocalPosition({static_cast<float>(o.x), static_cast<float>(o.hy), static_cast<float>(o.z)});
            b.transform().setLocalRotation(glm::angleAxis(static_cast<float>(o.yaw), glm::vec3(0, 1, 0)));
            // Obstacle holds half extents while size takes full edge lengths, hence the doubling:
            // hx 1.25 becomes an edge of 2.5.
            b.addComponent<BoxCollider>().size = {2 * static_cast<float>(o.hx), 2 * static_cast<float>(o.hy),
                                                  2 * static_cast<float>(o.hz)};
        }
        SceneObject& c = add(std::make_unique<SceneObject>("Car"));
        c.transform().setLocalPosition({0, kStartY, 0});
        RigidBody& rb = c.addComponent<RigidBody>();
        rb.mass = kChassisMass;
        // About 0.105 for both, the decay rate at which a velocity falls by 10% in one second.
        rb.drag = rb.angularDrag = static_cast<float>(-std::log(1.0 - 0.1));
        c.addComponent<BoxCollider>().size = {2 * kHalfX, 2 * kHalfY, 2 * kHalfZ};
        car = &rb;
        const glm::vec3 mounts[kWheels] = {{kWheelX, kWheelY, kWheelZ}, {-kWheelX, kWheelY, kWheelZ},
                                           {kWheelX, kWheelY, -kWheelZ}, {-kWheelX, kWheelY, -kWheelZ}};
        for (int w = 0; w < kWheels; ++w) {
            SceneObject& wo = c.adoptChild(std::make_unique<SceneObject>("Wheel"));
            // The mount is local to the car object, so the wheel follows the chassis; with the car
            // starting at y = 1.5 the wheel objects start at y = 1.2. Indices 0 and 1 are the +z
            // pair that runFrames steers.
            wo.transform().setLocalPosition(mounts[w]);
            WheelCollider& wc = wo.addComponent<WheelCollider>();
            wc.radius = kWheelRadius;
            wc.suspensionDistance = kRestLength;
            // Both values scale with the chassis mass, giving 24000 for the spring and 3960 for
            // the damper, so a change of mass keeps the suspension's proportions.
            wc.spring = 20.0f * kChassisMass;
            wc.damper = 3.3f * kChassisMass;
            wheels[static_cast<std::size_t>(w)] = &wc;
        }
        // Ownership of the scene passes to the engine here; scene is null afterwards, so all
        // objects must have been added before.
        engine->scenes().swapIn(std::move(scene));
        for (int k = 0; k < kRaysPerOrigin; ++k) {
            // Spreads the 37 directions over the lower half circle, both ends included, which is
            // why the divisor is 36. Each entry holds the forward and down parts of a unit vector.
            const double a = -std::numbers::pi / 2 + std::numbers::pi * k / (kRaysPerOrigin - 1);
            fan.emplace_back(static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a)));
        }
        rays.resize(fan.size() * kOriginsPerWheel);
        hits.resize(rays.size());
    }

    ~Impl()
    {
        // Destroyed explicitly while stdout logging is still off. Left to member destruction, the
        // engine would go only after this body, with logging already back on.
        engine.reset();
        Log::setStdout(true);
    }

    void runFrames(long count, FrameTotals& totals)
    {
        const double frameDt = 1.0 / kFrameHz;
        for (long n = 0; n < count; ++n, ++frame) {
            // Computed from the frame index rather than summed, so rounding does not build up.
            // Frame 90 gives t = 1.5, a steering angle of 0.35 rad and about 20 degrees.
            const double t = static_cast<double>(frame) * frameDt;
            const float steerDeg = static_cast<float>(steeringAt(t) * 180.0 / std::numbers::pi);
            for (int w = 0; w < kWheels; ++w) {
                WheelCollider& wc = *wheels[static_cast<std::size_t>(w)];
                wc.steerAngle = w < 2 ? steerDeg : 0.0f;
                wc.motorTorque = w < 2 ? 0.0f : kEngineForce * kWheelRadius;
            }
            // Must follow the control writes, so this frame's physics sees them, and precede the
            // probes, which read the poses it leaves.
            engine->runFrame(static_cast<float>(frameDt));
            for (int w = 0; w < kWheels; ++w) {
                WheelCollider& wc = *wheels[static_cast<std::size_t>(w)];
                const Transform& t0 = wc.transform();
                glm::vec3 centre;
                glm::quat pose;
                wc.getWorldPose(centre, pose);
                // Only the centre is taken from getWorldPose; the probe axes come from the wheel
                // object's rotation plus the steering angle, converted back to radians.
                const glm::quat steered =
                    t0.rotation() * glm::angleAxis(glm::radians(wc.steerAngle), glm::vec3(0, 1, 0));
                const glm::vec3 fwd = steered * glm::vec3(0, 0, 1), side = steered * glm::vec3(1, 0, 0);
                const glm::vec3 up = t0.up();
                std::size_t r = 0;
                for (int o = 0; o < kOriginsPerWheel; ++o) {
                    // The three origins sit at -0.1, 0 and +0.1 along the wheel's side axis.
                    const glm::vec3 origin = centre + side * (kRayOriginSpread * static_cast<float>(o - 1));
                    for (const glm::vec2& c : fan) {
                        RaycastParams& q = rays[r++];
                        q.origin = origin;
                        q.direction = fwd * c.x - up * c.y;
                        q.maxDistance = kRayLength;
                    }
                }
                Physics::raycastBatch(rays, hits);
                // The buffer is overwritten for the next wheel, so counting happens inside the
                // wheel loop: 4 x 111 = 444 rays per frame.
                for (const auto& h : hits) {
                    ++totals.rays;
                    if (h) {
                        ++totals.hits;
                        totals.hitDistanceSum += h->distance;
                    }
                }
            }
            ++totals.frames;
        }
    }
};

SceneFrame::SceneFrame(int obstacles) : impl_(std::make_unique<Impl>(obstacles)) {}
SceneFrame::~SceneFrame() = default;
void SceneFrame::runFrames(long count, FrameTotals& totals) { impl_->runFrames(count, totals); }

} // namespace bench
