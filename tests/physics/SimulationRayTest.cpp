/*
 * Prints a car's acceleration along z, pitch rate and wheel states over 20 steps under motor
 * torque, after 2 s without it; it asserts nothing.
 */
#include "tests/physics/SimCar.h"
#include <gtest/gtest.h>
using namespace eng; using namespace eng::test;
TEST(P, Accel) {
    Simulation sim; addGround(sim); SimCar car(sim); car.run(2);
    car.motor(700);
    for (int i=0;i<20;++i){ float v0=car.velocity().z; sim.step(0.02f); float v1=car.velocity().z;
      printf("a=%.3f w=%.4f ", (v1-v0)/0.02f, sim.angularVelocity(car.body).x);
      for (auto w: car.wheels){ auto& s=sim.wheelState(w); printf("[f=%.0f fs=%.3f rpm=%.1f] ", s.force, s.forwardSlip, s.rpm);} printf("\n"); }
}
