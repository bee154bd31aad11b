#include "tests/physics/SimCar.h"
#include <gtest/gtest.h>
#include <cmath>
using namespace eng; using namespace eng::test;
static void show(SimCar& car, const char* tag, float t) {
    auto p = car.position(); auto v = car.velocity(); auto w = car.sim.angularVelocity(car.body);
    const auto& s = car.sim.wheelState(car.wheels[2]);
    printf("%s t=%.2f pos=(%.3f %.3f %.3f) v=(%.3f %.3f %.3f) w=(%.3f %.3f %.3f) rpm=%.1f fs=%.3f ss=%.3f\n", tag, t, p.x,p.y,p.z, v.x,v.y,v.z, w.x,w.y,w.z, s.rpm, s.forwardSlip, s.sidewaysSlip);
}
TEST(P, Drive) {
    Simulation sim; addGround(sim); SimCar car(sim); car.run(2);
    car.motor(700); for (int i=0;i<10;++i){ car.run(0.5f); show(car,"drive",i*0.5f);} 
    car.motor(0); car.brake(6000); for (int i=0;i<10;++i){ car.run(0.25f); show(car,"brake",i*0.25f);} 
    car.brake(0); car.motor(400); car.run(3); show(car,"re",0);
    car.steer(20); for (int i=0;i<12;++i){ car.run(0.5f); show(car,"steer",i*0.5f);} 
    car.motor(3000); car.steer(40); for (int i=0;i<8;++i){ car.run(0.5f); show(car,"hard",i*0.5f);} 
}
TEST(P, BrakeFrom10) {
    Simulation sim; addGround(sim); SimCar car(sim); car.run(2);
    sim.setVelocity(car.body, {0,0,10});
    for (auto w: car.wheels) {(void)w;}
    // spin wheels to match
    car.run(0.02f);
    auto z0 = car.position().z; car.brake(6000);
    for (int i=0;i<200;++i){ car.run(0.02f); if (glm::length(car.velocity())<0.01f) break;}
    show(car,"stopped",0); printf("dist=%.3f\n", car.position().z - z0);
    car.run(10); show(car, "after10", 0);
}
