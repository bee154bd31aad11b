#pragma once
// The content both frames simulate: the plain-Bullet reference program's
// scene (ground plane, 60 static boxes from a fixed LCG, a 1200 kg car on four
// raycast wheels, rear drive, oscillating steering) and its per-frame probing
// (37 directions x 3 origins x 4 wheels of wheel-length nearest-hit rays).
#include <cstdint>
#include <vector>

namespace bench {

constexpr double kFrameHz = 60.0;
constexpr double kPhysicsHz = 50.0;
constexpr float kChassisMass = 1200.0f;
constexpr float kHalfX = 0.9f, kHalfY = 0.5f, kHalfZ = 2.2f;
constexpr float kStartY = 1.5f;
constexpr float kWheelRadius = 0.35f;
constexpr float kWheelX = 0.8f, kWheelY = -0.3f, kWheelZ = 1.4f;
constexpr float kRestLength = 0.4f;
constexpr float kEngineForce = 600.0f;  // N on each rear wheel
constexpr float kRayOriginSpread = 0.1f;
constexpr float kRayLength = kWheelRadius * 1.05f;
constexpr int kOriginsPerWheel = 3;
constexpr int kWheels = 4;
constexpr int kRaysPerOrigin = 37;

struct Obstacle {
    double x, z, hx, hy, hz, yaw;
};

std::vector<Obstacle> makeObstacles(int count);
double steeringAt(double t);  // radians, + turns +z toward +x

struct FrameTotals {
    long frames = 0;
    long rays = 0;
    long hits = 0;
    double hitDistanceSum = 0.0;
};

} // namespace bench
