#pragma once
// The reference frame written straight against Bullet: the same code as the
// bare-bullet anchor program, kept as a class so that it can be timed side by
// side with ours in one process.
#include "bench/physics/FrameContent.h"

#include <memory>

namespace bench {

class BareBulletFrame {
public:
    explicit BareBulletFrame(int obstacles = 60);
    ~BareBulletFrame();
    void runFrames(long count, FrameTotals& totals);
    double carZ() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace bench
