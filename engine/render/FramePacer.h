#pragma once
// Frame pacing from the game's target frame rate and vertical-sync count.
// Pure arithmetic on times the backend reads from its clock (seconds), so it
// is testable without one. Deadlines advance by one interval a frame; a frame
// later than a whole interval restarts the schedule instead of rushing the
// following frames to catch up.
namespace eng {

class FramePacer {
public:
    // Frames a second; 0 or less means "the platform's default", which here is
    // kDefaultFrameRate (a desktop has no reason to spin faster).
    static constexpr int kDefaultFrameRate = 60;

    void setTargetFrameRate(int fps) { targetFps_ = fps; }
    int targetFrameRate() const { return targetFps_; }
    // 0: off; n > 0: one frame every n display refreshes (this wins over the target rate).
    void setVSyncCount(int count) { vsync_ = count < 0 ? 0 : count; }
    int vSyncCount() const { return vsync_; }
    void setRefreshRate(double hz) { refreshHz_ = hz > 1.0 ? hz : 60.0; }
    double refreshRate() const { return refreshHz_; }

    // Seconds between frame starts that the pacer keeps: the target rate's
    // interval, but never shorter than one display refresh.
    double interval() const;
    // Called once a frame has been presented, at time `now`: how long to wait
    // before the next frame starts.
    double waitAfterFrame(double now);
    void reset() { started_ = false; }

private:
    int targetFps_ = -1;
    int vsync_ = 0;
    double refreshHz_ = 60.0;
    bool started_ = false;
    double next_ = 0.0;
};

} // namespace eng
