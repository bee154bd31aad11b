#pragma once
// The same frame through the engine as the game runs it: scene objects with a
// RigidBody, BoxColliders and WheelColliders, Engine::runFrame at 60 Hz (physics
// steps of 0.02 s inside), and each wheel's probe fan through
// Physics::raycastBatch from the wheel collider's pose.
#include "bench/physics/FrameContent.h"

#include <memory>

namespace bench {

class SceneFrame {
public:
    explicit SceneFrame(int obstacles = 60);
    ~SceneFrame();
    void runFrames(long count, FrameTotals& totals);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace bench
