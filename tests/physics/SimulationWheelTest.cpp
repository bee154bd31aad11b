/*
 * Slides a box with friction 0 at 4 m/s towards a static block and prints contact begins and ends,
 * then position and speed past z = 8.5; it checks nothing. The block's near face is at z = 11.5,
 * to compare with front.
 */
#include "tests/physics/SimCar.h"
#include <gtest/gtest.h>
using namespace eng; using namespace eng::test;
TEST(P, Crate) {
    Simulation sim; addGround(sim);
    BodyDesc bd; bd.isStatic=true; bd.position={0,1,12}; ShapeDesc box; box.halfExtents={1.5f,1,0.5f};
    sim.addBody(bd, std::span<const ShapeDesc>(&box,1));
    BodyDesc cb; cb.mass=1200; cb.position={0,0.6f,0}; ShapeDesc ch; ch.halfExtents={0.9f,0.5f,2.2f}; ch.friction=0.0f;
    BodyId b = sim.addBody(cb, std::span<const ShapeDesc>(&ch,1));
    sim.setVelocity(b, {0,0,4});
    for (int i=0;i<150;++i){ sim.step(0.02f); auto p=sim.position(b); auto v=sim.velocity(b);
      for (auto& e: sim.contacts()) printf("step %d %s\n", i, e.kind==ContactEvent::Kind::Begin?"BEGIN":"END");
      if (p.z > 8.5f) printf("%d z=%.4f vz=%.4f front=%.4f\n", i, p.z, v.z, p.z+2.2f);}
}
