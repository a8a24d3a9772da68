// Measures real frame time for the window loop, and caps the frame rate where there is no vsync.
#pragma once

#include <chrono>

namespace duv {

class FramePacer {
 public:
  // `maxFps` 0 means no cap (vsync paces the loop). `maxStep` bounds one frame's dt so a stall (a breakpoint,
  // a dragged window) does not fling the game forward.
  explicit FramePacer(double maxFps = 0, double maxStep = 0.1);
  // Seconds since the previous call (the first call returns 1/60). Sleeps first if the cap requires it.
  double Tick();
  // Real length of the last frame before clamping, seconds.
  double lastRawDelta() const { return raw_; }

 private:
  using Clock = std::chrono::steady_clock;
  double minFrame_;
  double maxStep_;
  double raw_ = 0;
  bool started_ = false;
  Clock::time_point last_;
};

}  // namespace duv
