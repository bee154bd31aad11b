/*
 * Builds a drivable four-wheel car in a Simulation the caller owns, and a static ground box to put
 * under it. The constructor adds the body first, then hangs the wheels on it and keeps their
 * handles. The driving calls only write wheel settings, which take effect when the simulation is
 * next stepped, by run or by the test itself. The Simulation is held by reference, so it must
 * outlive the car.
 */
#pragma once
// A four-wheel test car of 1200 kg on the simulation layer.
#include "engine/physics/internal/Simulation.h"

#include <array>
#include <vector>

namespace eng::test {

struct SimCar {
    static constexpr float kMass = 1200.0f;
    Simulation& sim;
    BodyId body;
    std::array<WheelId, 4> wheels{};  // front left, front right, rear left, rear right

    SimCar(Simulation& s, glm::vec3 at = {0, 1.2f, 0}, glm::quat rot = {1, 0, 0, 0}) : sim(s)
    {
        BodyDesc bd;
        bd.mass = kMass;
        bd.drag = 0.05f;
        bd.angularDrag = 0.05f;
        bd.position = at;
        bd.rotation = rot;
        ShapeDesc chassis;
        chassis.kind = ShapeKind::Box;
        chassis.halfExtents = {0.9f, 0.5f, 2.2f};
        // Raised by 0.2, the box's underside lies 0.3 below the body's origin, which is less than
        // the wheel radius of 0.35 below the mounts at y = 0.
        chassis.position = {0, 0.2f, 0};
        body = sim.addBody(bd, std::span<const ShapeDesc>(&chassis, 1));
        const glm::vec3 mounts[4] = {{-0.8f, 0, 1.4f}, {0.8f, 0, 1.4f}, {-0.8f, 0, -1.4f}, {0.8f, 0, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            WheelSettings w;
            w.mountPosition = mounts[i];
            w.radius = 0.35f;
            w.suspensionDistance = 0.3f;
            wheels[static_cast<std::size_t>(i)] = sim.addWheel(body, w);
        }
    }
    void motor(float t)
    {
        for (WheelId w : wheels) sim.wheel(w).motorTorque = t;
    }
    void brake(float t)
    {
        for (WheelId w : wheels) sim.wheel(w).brakeTorque = t;
    }
    void steer(float deg)
    {
        sim.wheel(wheels[0]).steerAngle = deg;
        sim.wheel(wheels[1]).steerAngle = deg;
    }
    void enable(bool on)
    {
        for (WheelId w : wheels) sim.wheel(w).enabled = on;
    }
    glm::vec3 position() const { return sim.position(body); }
    glm::vec3 forward() const { return sim.rotation(body) * glm::vec3(0, 0, 1); }
    glm::vec3 velocity() const { return sim.velocity(body); }
    void run(float seconds)
    {
        // Adding 0.5 before the cast rounds to the nearest count, so a quotient just under a whole
        // number loses no step: 2 s gives 100.5, cut to 100.
        const int n = static_cast<int>(seconds / 0.02f + 0.5f);
        for (int i = 0; i < n; ++i) sim.step(0.02f);
    }
};

// A ground box whose top is at y = 0.
inline BodyId addGround(Simulation& sim, float half = 500.0f)
{
    BodyDesc bd;
    bd.isStatic = true;
    ShapeDesc g;
    g.kind = ShapeKind::Box;
    g.halfExtents = {half, 1.0f, half};
    g.position = {0, -1.0f, 0};
    return sim.addBody(bd, std::span<const ShapeDesc>(&g, 1));
}

} // namespace eng::test
