/*
 * Measures the time between ticks on a steady clock, sleeping out the rest of a capped frame
 * before measuring it.
 */
#include "platform/render/FramePacer.h"

#include <algorithm>
#include <thread>

namespace duv {

FramePacer::FramePacer(double maxFps, double maxStep)
    : minFrame_(maxFps > 0 ? 1.0 / maxFps : 0), maxStep_(maxStep) {}

double FramePacer::Tick() {
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    raw_ = 1.0 / 60.0;
    return raw_;
  }
  double elapsed = std::chrono::duration<double>(now - last_).count();
  if (elapsed < minFrame_) {
    std::this_thread::sleep_for(std::chrono::duration<double>(minFrame_ - elapsed));
    // Read again because a sleep may overrun: capped at 100 fps, the frame may take 11 ms rather
    // than 10.
    now = Clock::now();
    elapsed = std::chrono::duration<double>(now - last_).count();
  }
  last_ = now;
  raw_ = elapsed;
  return std::clamp(elapsed, 0.0, maxStep_);
}

}  // namespace duv
