/*
 * Builds a car-and-boxes world directly on Simulation and advances it frame by frame. The Impl
 * constructor fills the world and precomputes the probe directions; each frame in runFrames then
 * writes the wheel controls, runs the fixed steps that are due and casts short rays around each
 * wheel, adding the results to the caller's totals. The frame number and leftover time live in
 * Impl, so successive calls continue one drive. One pair of ray and hit buffers serves all wheels
 * in turn, so a wheel's hits must be counted before the next wheel is handled.
 */
#include "bench/physics/EngineFrame.h"

#include "engine/physics/internal/Simulation.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace bench {

using namespace eng;

struct EngineFrame::Impl {
    Simulation sim;
    BodyId car;
    std::array<WheelId, kWheels> wheels{};
    std::vector<glm::vec2> fan;  // (forward, down) coefficients
    std::vector<RayQuery> rays;
    std::vector<std::optional<RayResult>> hits;
    bool batched = true;
    long frame = 0;
    // Seconds of frame time not yet consumed by a fixed step; carried over between frames and
    // between calls.
    double accumulator = 0.0;

    Impl(int obstacles, bool batch) : batched(batch)
    {
        BodyDesc ground;
        ground.isStatic = true;
        ShapeDesc plane;
        plane.kind = ShapeKind::Plane;
        plane.friction = 1.0f;
        sim.addBody(ground, std::span<const ShapeDesc>(&plane, 1));
        for (const Obstacle& o : makeObstacles(obstacles)) {
            BodyDesc b;
            b.isStatic = true;
            // The centre height equals the half height, so the underside sits at y = 0: with hy
            // 0.8 the box spans 0 to 1.6.
            b.position = {static_cast<float>(o.x), static_cast<float>(o.hy), static_cast<float>(o.z)};
            b.rotation = glm::angleAxis(static_cast<float>(o.yaw), glm::vec3(0, 1, 0));
            ShapeDesc box;
            box.halfExtents = {static_cast<float>(o.hx), static_cast<float>(o.hy), static_cast<float>(o.hz)};
            box.friction = 1.0f;
            sim.addBody(b, std::span<const ShapeDesc>(&box, 1));
        }
        BodyDesc cb;
        cb.mass = kChassisMass;
        // -ln(0.9) is about 0.105, the exponential decay rate that leaves 90% of a velocity after
        // one second.
        cb.drag = static_cast<float>(-std::log(1.0 - 0.1));
        cb.angularDrag = cb.drag;
        cb.position = {0, kStartY, 0};
        ShapeDesc chassis;
        chassis.halfExtents = {kHalfX, kHalfY, kHalfZ};
        car = sim.addBody(cb, std::span<const ShapeDesc>(&chassis, 1));
        // The order matters: the first two mounts lie at +z, and runFrames steers indices 0 and 1
        // and drives 2 and 3.
        const glm::vec3 mounts[kWheels] = {{kWheelX, kWheelY, kWheelZ}, {-kWheelX, kWheelY, kWheelZ},
                                           {kWheelX, kWheelY, -kWheelZ}, {-kWheelX, kWheelY, -kWheelZ}};
        for (int w = 0; w < kWheels; ++w) {
            WheelSettings s;
            s.mountPosition = mounts[w];
            s.radius = kWheelRadius;
            s.suspensionDistance = kRestLength;
            s.spring = 20.0f * kChassisMass;
            s.damper = 3.3f * kChassisMass;
            s.targetPosition = 0.5f;
            wheels[static_cast<std::size_t>(w)] = sim.addWheel(car, s);
        }
        for (int k = 0; k < kRaysPerOrigin; ++k) {
            // Angles run in 5 degree steps from straight back (k = 0) through straight down (k =
            // 18) to straight ahead (k = 36). At k = 27, a is 45 degrees and both coefficients are
            // about 0.707.
            const double a = -std::numbers::pi / 2 + std::numbers::pi * k / (kRaysPerOrigin - 1);
            fan.emplace_back(static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a)));
        }
        // Needs the finished fan: 37 directions from 3 origins make 111 rays per wheel.
        rays.resize(fan.size() * kOriginsPerWheel);
        hits.resize(rays.size());
    }

    void runFrames(long count, FrameTotals& totals)
    {
        const double frameDt = 1.0 / kFrameHz, fixedDt = 1.0 / kPhysicsHz;
        for (long n = 0; n < count; ++n, ++frame) {
            const double t = static_cast<double>(frame) * frameDt;
            const float steerDeg = static_cast<float>(steeringAt(t) * 180.0 / std::numbers::pi);
            for (int w = 0; w < kWheels; ++w) {
                WheelSettings& s = sim.wheel(wheels[static_cast<std::size_t>(w)]);
                s.steerAngle = w < 2 ? steerDeg : 0.0f;
                s.motorTorque = w < 2 ? 0.0f : kEngineForce * kWheelRadius;
            }
            accumulator += frameDt;
            // The first frame adds 0.0167 s and runs no step; the next five run one each, giving 5
            // steps per 6 frames. The sixth arrives at 0.02 only up to rounding, and the 1e-9
            // keeps its step from slipping into the next frame.
            while (accumulator + 1e-9 >= fixedDt) {
                accumulator -= fixedDt;
                sim.step(static_cast<float>(fixedDt));
            }
            const glm::quat body = sim.rotation(car);
            const glm::vec3 up = body * glm::vec3(0, 1, 0);
            for (int w = 0; w < kWheels; ++w) {
                const WheelId id = wheels[static_cast<std::size_t>(w)];
                const WheelState& st = sim.wheelState(id);
                const glm::quat steered =
                    body * glm::angleAxis(glm::radians(sim.wheel(id).steerAngle), glm::vec3(0, 1, 0));
                const glm::vec3 fwd = steered * glm::vec3(0, 0, 1), side = steered * glm::vec3(1, 0, 0);
                std::size_t r = 0;
                for (int o = 0; o < kOriginsPerWheel; ++o) {
                    const glm::vec3 origin = st.centre + side * (kRayOriginSpread * static_cast<float>(o - 1));
                    for (const glm::vec2& c : fan) {
                        RayQuery& q = rays[r++];
                        q.origin = origin;
                        // Steering turns about the body's own up axis, so fwd and up stay
                        // perpendicular and the direction has unit length.
                        q.direction = fwd * c.x - up * c.y;
                        q.maxDistance = kRayLength;
                    }
                }
                if (batched) {
                    sim.raycastBatch(rays, hits);
                } else {
                    // Assigning each slot also clears what the previous wheel left there, so a
                    // miss cannot count as an old hit.
                    for (std::size_t i = 0; i < rays.size(); ++i) hits[i] = sim.raycast(rays[i]);
                }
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

EngineFrame::EngineFrame(int obstacles, bool batched) : impl_(std::make_unique<Impl>(obstacles, batched)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
EngineFrame::~EngineFrame() = default;
void EngineFrame::runFrames(long count, FrameTotals& totals) { impl_->runFrames(count, totals); }
double EngineFrame::carZ() const { return impl_->sim.position(impl_->car).z; }

} // namespace bench
