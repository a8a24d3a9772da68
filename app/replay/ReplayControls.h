// The watcher's keys of a replay in a window: space pauses, 2 switches double speed, the right arrow or "."
// steps one frame while paused.
#pragma once

#include <string>

namespace duv {
class Input;
}

namespace app::replay {

class ReplayControls {
 public:
  // Reads this frame's keys; returns how many frames of the replay to run now (0, 1 or 2).
  int FramesNow(const duv::Input& keys);
  bool paused() const { return paused_; }
  bool fast() const { return fast_; }
  // The window title: where the replay is and how it runs.
  std::string Title(double seconds) const;

 private:
  bool paused_ = false, fast_ = false;
};

}  // namespace app::replay
