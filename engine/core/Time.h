#pragma once
// Frame timing. The time scale, target frame rate and vertical-sync count are
// process-wide: they survive scene loads and read back what was set.
#include <cstdint>

namespace eng {

struct TimeState {
    float delta = 0.0f;           // scaled, seconds
    float unscaledDelta = 0.0f;
    float fixedDelta = 0.02f;
    float scale = 1.0f;
    float maximumDelta = 1.0f / 3.0f;  // longer frames are cut (physics catch-up bound)
    double time = 0.0;            // scaled seconds since start
    double unscaledTime = 0.0;
    double fixedAccumulator = 0.0;
    uint64_t frameCount = 0;
    int targetFrameRate = -1;     // -1: platform default
    int vSyncCount = 1;
    bool inFixedStep = false;
};

class Time {
public:
    // Scaled seconds of this frame; inside a physics step, the fixed step.
    static float delta();
    static float unscaledDelta();
    static float fixedDelta();
    static float scale();
    static void setScale(float s);  // negative values become 0
    static double time();
    static uint64_t frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static int vSyncCount();
    static void setVSyncCount(int n);
    static float maximumDelta();
    static void setMaximumDelta(float s);
};

} // namespace eng
