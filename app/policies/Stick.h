// The finger as a floating stick: pressed once near the bottom of the screen, then dragged the way the top
// should go. Drag up moves the top away from the camera (+z), drag right moves it right (+x).
#pragma once

#include "app/policies/ScreenView.h"

namespace app {

class Stick {
 public:
  static constexpr duv::Vec2 kCentre{540, 1300};
  static constexpr float kReach = 220;  // pixels from the press point

  bool held() const { return held_; }
  void Press(InputSink& finger) {
    finger.Press(kCentre);
    held_ = true;
  }
  // Drags towards a direction on the floor; a zero direction leaves the finger where it is.
  void Point(InputSink& finger, duv::Vec2 floorDir) {
    float len = floorDir.Length();
    if (len <= 0) return;
    finger.Move({kCentre.x + floorDir.x / len * kReach, kCentre.y - floorDir.y / len * kReach});
  }
  void Release(InputSink& finger) {
    finger.Release();
    held_ = false;
  }

 private:
  bool held_ = false;
};

// What the eye took in a while ago: a player acts on what was on screen `delay` seconds before.
class LateEye {
 public:
  explicit LateEye(double delay) : delay_(delay) {}
  // The newest view at least `delay` old, or nullptr while there is none yet.
  const ScreenView* Seen(const ScreenView& now);

 private:
  double delay_;
  std::vector<ScreenView> kept_;
  ScreenView seen_;
  bool any_ = false;
};

}  // namespace app
