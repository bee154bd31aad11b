#pragma once
// The same frame on our physics: Simulation bodies, our raycast wheels stepped
// at 50 Hz inside 60 Hz frames, and each wheel's probe fan answered as one batch.
#include "bench/physics/FrameContent.h"

#include <memory>

namespace bench {

class EngineFrame {
public:
    explicit EngineFrame(int obstacles = 60, bool batched = true);
    ~EngineFrame();
    void runFrames(long count, FrameTotals& totals);
    double carZ() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace bench
