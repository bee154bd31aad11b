/*
 * Produces the obstacle field and steering curve from fixed constants, so each run gets identical
 * input.
 */
#include "bench/physics/FrameContent.h"

#include <cmath>
#include <numbers>

namespace bench {

namespace {
constexpr double kFieldCenterX = 25.0, kFieldHalf = 150.0, kClearRadius = 45.0;
constexpr double kSteerBias = 0.1, kSteerAmp = 0.25, kSteerPeriod = 6.0;

struct Lcg {
    std::uint32_t s;
    double next()
    {
        // Unsigned wraparound supplies the modulus 2^32, so the result lies in [0, 1).
        s = s * 1664525u + 1013904223u;
        return static_cast<double>(s) / 4294967296.0;
    }
};
} // namespace

std::vector<Obstacle> makeObstacles(int count)
{
    Lcg rng{12345u};
    std::vector<Obstacle> out;
    for (int i = 0; i < count; ++i) {
        double x = 0, z = 0;
        // Redraws centres closer than 45 to (25, 0), which also keeps the origin clear. Each draw
        // advances the generator, so reordering calls changes the layout.
        do {
            x = kFieldCenterX - kFieldHalf + 2.0 * kFieldHalf * rng.next();
            z = -kFieldHalf + 2.0 * kFieldHalf * rng.next();
        } while ((x - kFieldCenterX) * (x - kFieldCenterX) + z * z < kClearRadius * kClearRadius);
        Obstacle o{};
        o.x = x;
        o.z = z;
        o.hx = 0.5 + 2.5 * rng.next();
        o.hy = 0.5 + 1.5 * rng.next();
        o.hz = 0.5 + 2.5 * rng.next();
        o.yaw = 2.0 * std::numbers::pi * rng.next();
        out.push_back(o);
    }
    return out;
}

double steeringAt(double t)
{
    // Ranges from -0.15 to 0.35 rad, peaking at t = 1.5.
    return kSteerBias + kSteerAmp * std::sin(2.0 * std::numbers::pi * t / kSteerPeriod);
}

} // namespace bench
