#include "tests/physics/SimCar.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;
using namespace eng::test;

TEST(SimulationWheel, Probe)
{
    Simulation sim;
    addGround(sim);
    SimCar car(sim);
    for (int i = 0; i < 500; ++i) {
        sim.step(0.02f);
        if (i % 25 == 0) {
            auto p = car.position();
            auto v = car.velocity();
            const auto& s = sim.wheelState(car.wheels[0]);
            printf("t=%.2f pos=(%.5f %.5f %.5f) v=(%.4f %.4f %.4f) g=%d c=%.4f f=%.1f rpm=%.2f\n", i * 0.02, p.x, p.y, p.z,
                   v.x, v.y, v.z, s.grounded, s.compression, s.force, s.rpm);
        }
    }
}
