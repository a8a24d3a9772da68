// Lines drawn over the scene for developers (a chaser's line to its target): collected during a frame,
// drawn by the renderer at its end, dropped when the next frame starts. Only developer runs add the service,
// so code that draws looks it up with `engine.Find<DebugLines>()` and draws nothing without it.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/System.h"

namespace duv {

struct DebugLine {
  Vec3 from, to;
  Vec4 color;
};

class DebugLines : public System {
 public:
  static constexpr Vec4 kYellow{1, 0.92f, 0.016f, 1};

  void Line(Vec3 from, Vec3 to, Vec4 color) { lines_.push_back({from, to, color}); }
  const std::vector<DebugLine>& lines() const { return lines_; }

  // The Input stage opens a frame: the lines of the frame before were drawn (and read by any screenshot).
  void OnStage(FrameStage stage) override {
    if (stage == FrameStage::Input) lines_.clear();
  }

 private:
  std::vector<DebugLine> lines_;
};

}  // namespace duv
