// What a player sees of a battle and how a player answers: the only two things a player policy is given.
// Positions are where the eye puts a thing on the floor (x right, z away from the player), so a policy
// never holds an object of the scene.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace app {

struct ScreenView {
  double time = 0;        // seconds of game time since the view was first looked at
  bool fighting = false;  // the fight is on: the top answers the finger
  duv::Vec2 player{};     // the player's top on the floor (x, z)
  float playerRadius = 0;
  std::vector<duv::Vec2> bots;  // bots still in play that are in the picture
  float arenaRadius = 0;        // the floor's edge, from the middle of the arena (known from the main screen)
  bool wallOnScreen = false;    // the stretch of wall nearest the player's top is in the picture
};

// The finger, in design pixels (1080 x 1920, origin top left).
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void Press(duv::Vec2 at) = 0;
  virtual void Move(duv::Vec2 to) = 0;
  virtual void Release() = 0;
};

}  // namespace app
