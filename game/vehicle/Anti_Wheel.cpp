/*
 * Casts a fan of rays from the wheel model and adjusts the wheel collider's radius by what they
 * hit. onUpdate gets the deepest overlap from deepestIntrusion and moves the radius a fraction of
 * the way towards orgRadius plus that overlap. deepestIntrusion takes its directions from a cached
 * table that refreshFan rebuilds only when the fan's settings change. orgRadius, read once in
 * onCreate, is the fixed point the radius returns to.
 */
#include "game/vehicle/Anti_Wheel.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/Movement.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace eng;

void Anti_Wheel::describe(ClassRegistry& r)
{
    r.add<Anti_Wheel>("Anti_Wheel")
        .field("useWheelAntiStuck", &Anti_Wheel::useWheelAntiStuck)
        .field("raysNumber", &Anti_Wheel::raysNumber)
        .range(2, 360)
        .field("raysMaxAngle", &Anti_Wheel::raysMaxAngle)
        .range(0, 360)
        .field("wheelWidth", &Anti_Wheel::wheelWidth)
        .range(0, 1)
        .field("wheelModel", &Anti_Wheel::wheelModel)
        .requireComponent<WheelCollider>();
}

void Anti_Wheel::onCreate()
{
    _wheelCollider = getComponent<WheelCollider>();
    carController = getComponentInParent<Movement>();
    // Must be read before the first onUpdate, which starts changing the collider's radius.
    orgRadius = _wheelCollider->radius;
}

float Anti_Wheel::fanAngle(int i) const
{
    // The fan is centred on 90, straight down: a width of 90 with 36 steps starts at 45, advances
    // 2.5 a step and ends at 135.
    return (180.0f - raysMaxAngle) * 0.5f + (raysMaxAngle / float(raysNumber)) * float(i);
}

void Anti_Wheel::refreshFan() const
{
    if (fanRays == raysNumber && fanMaxAngle == raysMaxAngle && !fanHalfTurns.empty()) return;
    fanRays = raysNumber;
    fanMaxAngle = raysMaxAngle;
    // angleAxis's half-angle sine and cosine for each direction; the axis is
    // the wheel's right, which moves, so only these stay from frame to frame.
    fanHalfTurns.clear();
    for (int i = 0; i <= raysNumber; ++i) {
        const float half = glm::radians(fanAngle(i)) * 0.5f;
        fanHalfTurns.emplace_back(std::cos(half), std::sin(half));
    }
}

float Anti_Wheel::deepestIntrusion(WheelCollider& wheel) const
{
    const Transform& self = transform();
    const glm::vec3 forward = self.forward(), right = self.right(), up = self.up();
    // The fan is built in this object's axes and then turned about up by the steering angle, so it
    // points where the wheel is steered.
    const glm::quat steer = glm::angleAxis(glm::radians(wheel.steerAngle), up);
    const float radius = wheel.radius;
    const glm::vec3 centre = wheelModel->position();
    const glm::vec3 side = wheelModel->right() * (wheelWidth * 0.5f);
    const glm::vec3 origins[3] = {centre, centre + side, centre - side};
    const SceneObject* car = carController ? &carController->object() : nullptr;

    refreshFan();
    std::vector<RaycastParams>& rays = fanScratch;
    // With the default 36 steps there are 37 directions from 3 origins, so 111 rays.
    rays.resize(fanHalfTurns.size() * 3);
    std::size_t r = 0;
    for (const glm::vec2& turn : fanHalfTurns) {
        const glm::vec3 d = steer * (glm::quat(turn.x, right * turn.y) * forward);
        for (const glm::vec3& o : origins) rays[r++] = {o, d, radius, 0xffffffffu, true};
    }
    std::vector<std::optional<RaycastHit>>& hits = hitScratch;
    hits.resize(rays.size());
    Physics::raycastBatch(rays, hits);

    float offset = 0.0f;
    const bool debug = DebugDraw::enabled();
    for (size_t k = 0; k < rays.size(); ++k) {
        const auto& hit = hits[k];
        const bool counted = hit && !hit->collider->isTrigger &&
                             !(car && hit->collider->object().isChildOf(*car));
        if (counted) {
            // Rays are as long as the current radius, so a hit at 0.30 with radius 0.35 counts as
            // 0.05.
            offset = std::max(offset, radius - hit->distance);
            if (debug) DebugDraw::line(rays[k].origin, hit->point, {1, 0, 0, 1});
        }
        if (debug) DebugDraw::ray(rays[k].origin, rays[k].direction * orgRadius, {0, 1, 0, 1});
    }
    return offset;
}

void Anti_Wheel::onUpdate()
{
    WheelCollider& wheel = *_wheelCollider;
    const float ease = Time::delta() * kEaseRate;
    if (!useWheelAntiStuck) {
        wheel.radius += (orgRadius - wheel.radius) * ease;
        return;
    }
    if (!wheelModel) return;
    const float offset = deepestIntrusion(wheel);
    // With a rest radius of 0.35, an offset of 0.05 and a 0.02 s frame, ease is 0.1 and the radius
    // goes from 0.35 to 0.355.
    wheel.radius += (orgRadius + offset - wheel.radius) * ease;
}
