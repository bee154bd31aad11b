/*
 * Builds a Bullet world with a ground plane, static boxes and one raycast-vehicle car, then
 * advances it frame by frame while the wheels cast fans of probe rays. The public class forwards
 * to a private struct that owns the Bullet objects. Its constructor assembles everything once;
 * each frame then steers, drives, steps physics and probes, in that order, and adds to the
 * caller's totals.
 */
#include "bench/physics/BareBulletFrame.h"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace bench {

namespace {
constexpr float kSuspStiffness = 20.0f, kSuspCompression = 4.4f, kSuspRelaxation = 2.3f;
constexpr float kMaxTravel = 0.5f, kFrictionSlip = 10.5f, kRollInfluence = 0.1f;
constexpr float kLinearDamp = 0.1f, kAngularDamp = 0.1f;
// Bit 6, above Bullet's built-in filter groups, so a ray mask can drop the car without dropping
// anything else.
constexpr int kCarGroup = 64;
} // namespace

struct BareBulletFrame::Impl {
    // Members are destroyed in reverse order, and this order relies on it: bodies go before their
    // shapes, the vehicle before its raycaster and chassis, the world before the solver,
    // broadphase and dispatcher it points to.
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::unique_ptr<btCollisionShape> chassisShape;
    std::unique_ptr<btDefaultMotionState> chassisMotion;
    std::unique_ptr<btRigidBody> chassis;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<btVector3> fan;
    // Never reset, so a second runFrames call carries on along the steering timeline instead of
    // restarting it.
    long frame = 0;

    explicit Impl(int obstacles)
    {
        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
        world->setGravity(btVector3(0, -9.81f, 0));
        // Mass 0 makes the body static, so it needs no motion state. Bullet keeps raw pointers to
        // shape and body; moving the unique_ptrs into the vectors leaves those addresses
        // unchanged.
        auto addStatic = [&](std::unique_ptr<btCollisionShape> shape, const btTransform& xf) {
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.get());
            info.m_startWorldTransform = xf;
            info.m_friction = 1.0f;
            auto body = std::make_unique<btRigidBody>(info);
            world->addRigidBody(body.get());
            shapes.push_back(std::move(shape));
            bodies.push_back(std::move(body));
        };
        addStatic(std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f), btTransform::getIdentity());
        for (const Obstacle& o : makeObstacles(obstacles)) {
            // The centre sits at the box's half height, so its base rests on the plane: hy 0.5
            // spans y 0 to 1.
            btTransform xf(btQuaternion(btVector3(0, 1, 0), static_cast<btScalar>(o.yaw)),
                           btVector3(static_cast<btScalar>(o.x), static_cast<btScalar>(o.hy), static_cast<btScalar>(o.z)));
            addStatic(std::make_unique<btBoxShape>(btVector3(static_cast<btScalar>(o.hx), static_cast<btScalar>(o.hy),
                                                             static_cast<btScalar>(o.hz))),
                      xf);
        }
        chassisShape = std::make_unique<btBoxShape>(btVector3(kHalfX, kHalfY, kHalfZ));
        btVector3 inertia(0, 0, 0);
        chassisShape->calculateLocalInertia(kChassisMass, inertia);
        chassisMotion = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(0, kStartY, 0)));
        btRigidBody::btRigidBodyConstructionInfo cinfo(kChassisMass, chassisMotion.get(), chassisShape.get(), inertia);
        cinfo.m_linearDamping = kLinearDamp;
        cinfo.m_angularDamping = kAngularDamp;
        chassis = std::make_unique<btRigidBody>(cinfo);
        // Bullet would otherwise put a slow car to sleep and stop simulating it.
        chassis->setActivationState(DISABLE_DEACTIVATION);
        world->addRigidBody(chassis.get(), kCarGroup, btBroadphaseProxy::AllFilter);

        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = kSuspStiffness;
        tuning.m_suspensionCompression = kSuspCompression;
        tuning.m_suspensionDamping = kSuspRelaxation;
        // Bullet takes this one in centimetres: 0.5 becomes 50.
        tuning.m_maxSuspensionTravelCm = kMaxTravel * 100.0f;
        tuning.m_frictionSlip = kFrictionSlip;
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(world.get());
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), raycaster.get());
        // Right is X, up is Y and forward is Z, matching the basis columns runFrames reads.
        vehicle->setCoordinateSystem(0, 1, 2);
        world->addAction(vehicle.get());
        const btVector3 down(0, -1, 0), axle(-1, 0, 0);
        // The +Z pair comes first, so wheels 0 and 1 are the front ones that steer, and 2 and 3
        // receive the engine force.
        const btVector3 points[kWheels] = {{kWheelX, kWheelY, kWheelZ}, {-kWheelX, kWheelY, kWheelZ},
                                           {kWheelX, kWheelY, -kWheelZ}, {-kWheelX, kWheelY, -kWheelZ}};
        for (int w = 0; w < kWheels; ++w) {
            btWheelInfo& wi = vehicle->addWheel(points[w], down, axle, kRestLength, kWheelRadius, tuning, w < 2);
            wi.m_suspensionStiffness = kSuspStiffness;
            wi.m_wheelsDampingCompression = kSuspCompression;
            wi.m_wheelsDampingRelaxation = kSuspRelaxation;
            wi.m_frictionSlip = kFrictionSlip;
            // Roll influence is not part of the vehicle tuning, so it has to be set on the wheel
            // itself.
            wi.m_rollInfluence = kRollInfluence;
        }
        // Spreads directions evenly from -90 to +90 degrees, x being forward and y down. Five rays
        // would give -90, -45, 0, 45 and 90, the middle one straight down. The divisor requires at
        // least two rays.
        for (int k = 0; k < kRaysPerOrigin; ++k) {
            const double a = -std::numbers::pi / 2 + std::numbers::pi * k / (kRaysPerOrigin - 1);
            fan.emplace_back(static_cast<btScalar>(std::sin(a)), static_cast<btScalar>(std::cos(a)), 0);
        }
    }

    // The bodies are destroyed before the world, so they must be taken out of it first.
    ~Impl()
    {
        world->removeAction(vehicle.get());
        world->removeRigidBody(chassis.get());
        for (auto& body : bodies) world->removeRigidBody(body.get());
    }

    void runFrames(long count, FrameTotals& totals)
    {
        const double frameDt = 1.0 / kFrameHz;
        const btScalar fixedDt = static_cast<btScalar>(1.0 / kPhysicsHz);
        for (long n = 0; n < count; ++n, ++frame) {
            const double t = static_cast<double>(frame) * frameDt;
            const btScalar steer = static_cast<btScalar>(steeringAt(t));
            vehicle->setSteeringValue(steer, 0);
            vehicle->setSteeringValue(steer, 1);
            vehicle->applyEngineForce(kEngineForce, 2);
            vehicle->applyEngineForce(kEngineForce, 3);
            // Bullet banks frame time and runs whole fixed steps, at most 8 per call. At 60 frames
            // and 50 steps a second, for instance, about one frame in six would run no step.
            world->stepSimulation(static_cast<btScalar>(frameDt), 8, fixedDt);
            btTransform cx;
            // The motion state holds the pose interpolated to the frame's time, not the last fixed
            // step's.
            chassisMotion->getWorldTransform(cx);
            const btMatrix3x3& cb = cx.getBasis();
            const btVector3 up = cb.getColumn(1);
            for (int w = 0; w < kWheels; ++w) {
                // Interpolated as well, so the wheel centres agree with the chassis basis above.
                vehicle->updateWheelTransform(w, true);
                const btVector3 centre = vehicle->getWheelInfo(w).m_worldTransform.getOrigin();
                btVector3 fwd = cb.getColumn(2), side = cb.getColumn(0);
                // Turns the front wheels' axes with the steering, so their fans point where the
                // wheels do.
                if (w < 2) {
                    fwd = fwd.rotate(up, steer);
                    side = side.rotate(up, steer);
                }
                for (int o = 0; o < kOriginsPerWheel; ++o) {
                    // Origins lie along the axle at offsets of -1, 0, +1 and so on times the
                    // spread, centred on the wheel when there are three.
                    const btVector3 origin = centre + side * (kRayOriginSpread * static_cast<btScalar>(o - 1));
                    for (const btVector3& c : fan) {
                        const btVector3 to = origin + (fwd * c.x() - up * c.y()) * kRayLength;
                        btCollisionWorld::ClosestRayResultCallback cb2(origin, to);
                        // Without this mask, rays could hit the car's own chassis.
                        cb2.m_collisionFilterMask = btBroadphaseProxy::AllFilter & ~kCarGroup;
                        world->rayTest(origin, to, cb2);
                        ++totals.rays;
                        if (cb2.hasHit()) {
                            ++totals.hits;
                            // The fraction runs from 0 to 1 along the ray. Misses add nothing, so
                            // the sum divided by hits is the mean distance.
                            totals.hitDistanceSum += cb2.m_closestHitFraction * kRayLength;
                        }
                    }
                }
            }
            ++totals.frames;
        }
    }
};

BareBulletFrame::BareBulletFrame(int obstacles) : impl_(std::make_unique<Impl>(obstacles)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
BareBulletFrame::~BareBulletFrame() = default;
void BareBulletFrame::runFrames(long count, FrameTotals& totals) { impl_->runFrames(count, totals); }
// Reads the body's own transform, from the last fixed step, so it can differ slightly from the
// interpolated pose used for probing.
double BareBulletFrame::carZ() const { return impl_->chassis->getWorldTransform().getOrigin().z(); }

} // namespace bench
