/*
 * Turns key presses into the number of replay frames to run, remembering pause and double speed
 * between calls.
 */
#include "app/replay/ReplayControls.h"

#include <cstdio>

#include "platform/input/Input.h"

namespace app::replay {

int ReplayControls::FramesNow(const duv::Input& keys) {
  if (keys.keyWentDown("space")) paused_ = !paused_;
  if (keys.keyWentDown("2")) fast_ = !fast_;
  // Pause outranks double speed: a step is one frame even with x2 on.
  if (paused_) return keys.keyWentDown("right") || keys.keyWentDown(".") ? 1 : 0;
  return fast_ ? 2 : 1;
}

std::string ReplayControls::Title(double seconds) const {
  char title[160];
  std::snprintf(title, sizeof title, "DuvUve replay %.1f s%s%s  (space pause, 2 double speed, right step)",
                seconds, paused_ ? " paused" : "", fast_ ? " x2" : "");
  return title;
}

}  // namespace app::replay
