/*
 * Checks how long a frame lasts and how long to wait after one. The first test derives the
 * interval from target rate, vsync count and refresh rate; the second feeds made-up clock times,
 * so no real time passes.
 */
#include "engine/render/FramePacer.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(FramePacer, IntervalFromTargetRateAndVSync)
{
    struct Case {
        int fps, vsync;
        double refresh, interval;
    } cases[] = {
        {30, 0, 60, 1.0 / 30}, {120, 0, 144, 1.0 / 120}, {90, 0, 60, 1.0 / 60}, {120, 0, 60, 1.0 / 60},
        {500, 0, 60, 1.0 / 60}, {500, 0, 144, 1.0 / 144},  // faster than the display: its refresh
        {-1, 0, 60, 1.0 / FramePacer::kDefaultFrameRate}, {0, 0, 60, 1.0 / FramePacer::kDefaultFrameRate},
        {500, 1, 60, 1.0 / 60}, {30, 2, 144, 2.0 / 144}, {30, -3, 60, 1.0 / 30},
    };
    // A positive vsync count beats the target rate: 2 at 144 Hz gives 2/144 s though 30 fps is
    // asked. Zero or less leaves the rate in charge.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fps " << c.fps << " vsync " << c.vsync);
        FramePacer p;
        p.setTargetFrameRate(c.fps);
        p.setVSyncCount(c.vsync);
        p.setRefreshRate(c.refresh);
        EXPECT_DOUBLE_EQ(p.interval(), c.interval);
    }
}

TEST(FramePacer, WaitsToTheNextDeadlineAndDoesNotCatchUp)
{
    FramePacer p;
    p.setRefreshRate(144);
    p.setTargetFrameRate(50);  // 20 ms
    EXPECT_NEAR(p.waitAfterFrame(0.000), 0.020, 1e-9);  // first frame: one interval
    EXPECT_NEAR(p.waitAfterFrame(0.025), 0.015, 1e-9);  // deadline 0.040
    EXPECT_NEAR(p.waitAfterFrame(0.050), 0.010, 1e-9);  // deadline 0.060
    // A long frame: no burst of zero waits afterwards.
    EXPECT_NEAR(p.waitAfterFrame(0.200), 0.0, 1e-9);
    // The schedule restarts at the late frame: 0.200 + 0.020 = 0.220.
    EXPECT_NEAR(p.waitAfterFrame(0.205), 0.015, 1e-9);
    p.setTargetFrameRate(100);
    EXPECT_NEAR(p.waitAfterFrame(0.221), 0.009, 1e-9);  // deadline 0.230
}

} // namespace
} // namespace eng
