// The engine's clocks: scaled game time, real time and the frame count, advanced only by Engine::Step.
#pragma once

#include <cstdint>

namespace duv {

class Time {
 public:
  static constexpr double kFixedStep = 0.02;  // seconds of scaled game time per physics step

  double time() const { return scaledNs_ * 1e-9; }  // scaled game time since start, seconds
  float deltaTime() const { return delta_; }        // scaled length of this frame (0.02 inside a fixed step)
  double realTime() const { return realNs_ * 1e-9; }  // ignores the time scale
  float unscaledDeltaTime() const { return unscaledDelta_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  std::int64_t frameCount() const { return frames_; }
  std::int64_t scaledNanoseconds() const { return scaledNs_; }
  std::int64_t realNanoseconds() const { return realNs_; }
  bool inFixedStep() const { return inFixed_; }

 private:
  friend class Engine;
  // Time is kept as exact sums of the frame lengths, rounded to whole nanoseconds only when read, so that
  // 60 frames of 1/120 s land on 0.5 s exactly.
  double scaledExact_ = 0, realExact_ = 0;
  std::int64_t scaledNs_ = 0, realNs_ = 0;
  std::int64_t fixedDoneNs_ = 0;  // scaled time covered by fixed steps so far
  float delta_ = 0, unscaledDelta_ = 0, frameDelta_ = 0;
  float timeScale_ = 1;
  std::int64_t frames_ = 0;
  bool inFixed_ = false;
};

}  // namespace duv
