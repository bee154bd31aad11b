#include "engine/render/FramePacer.h"

#include <algorithm>

namespace eng {

double FramePacer::interval() const
{
    if (vsync_ > 0) return double(vsync_) / refreshHz_;
    const int fps = targetFps_ > 0 ? targetFps_ : kDefaultFrameRate;
    // A rate above the display's is paced at the display's: frames it cannot
    // show are work nobody sees, and a 2 ms interval (500) would busy-wait.
    return 1.0 / std::min(double(fps), refreshHz_);
}

double FramePacer::waitAfterFrame(double now)
{
    const double step = interval();
    if (!started_) {
        started_ = true;
        next_ = now + step;
    } else {
        next_ += step;
        if (now > next_) next_ = now;  // late by more than a frame: start over
    }
    return std::max(0.0, next_ - now);
}

} // namespace eng
