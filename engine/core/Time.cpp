/*
 * Reads and writes the TimeState of the current engine, looked up anew on each call, so no timing
 * value is kept here.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace eng {

namespace {
TimeState& t() { return Engine::current().time(); }
}

// Inside a physics step the frame time is that step.
float Time::delta() { return t().inFixedStep ? t().fixedDelta : t().delta; }
float Time::unscaledDelta() { return t().unscaledDelta; }
float Time::fixedDelta() { return t().fixedDelta; }
float Time::scale() { return t().scale; }
// With 0 as the first argument of std::max, a NaN is stored as 0 too.
void Time::setScale(float s) { t().scale = std::max(0.0f, s); }
double Time::time() { return t().time; }
uint64_t Time::frameCount() { return t().frameCount; }
int Time::targetFrameRate() { return t().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { t().targetFrameRate = fps; }
int Time::vSyncCount() { return t().vSyncCount; }
// Out-of-range counts are pulled in: 7 is stored as 4, -1 as 0.
void Time::setVSyncCount(int n) { t().vSyncCount = std::clamp(n, 0, 4); }
float Time::maximumDelta() { return t().maximumDelta; }
void Time::setMaximumDelta(float s) { t().maximumDelta = std::max(0.001f, s); }

} // namespace eng
