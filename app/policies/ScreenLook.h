// Turns the running battle into what a player sees of it: the tops in the battle camera's picture and
// whether the wall near the player's top is in it. The only bridge from the scene to a policy.
#pragma once

#include "app/policies/ScreenView.h"

namespace duv {
class Engine;
class Input;
}  // namespace duv

namespace app {

// Looks at the battle on screen now; `time` is the looker's own clock.
ScreenView LookAtScreen(duv::Engine& engine, double time);

// The finger of the game's pointer input.
class PointerFinger : public InputSink {
 public:
  explicit PointerFinger(duv::Input& input) : input_(input) {}
  void Press(duv::Vec2 at) override;
  void Move(duv::Vec2 to) override;
  void Release() override;

 private:
  duv::Input& input_;
};

}  // namespace app
