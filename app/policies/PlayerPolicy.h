// A player's way of steering in a battle: given what is on screen, press, move or lift the finger. Used by
// the autoplayer, the balance simulator and scripts that play a battle to its end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/policies/ScreenView.h"

namespace app {

class PlayerPolicy {
 public:
  virtual ~PlayerPolicy() = default;
  // Called once a frame while a battle is on screen.
  virtual void Step(const ScreenView& view, InputSink& finger) = 0;
};

// "expert", "casual" or "novice"; nullptr for any other name. `seed` feeds the policy's own randomness
// (its aim noise, its lapses), kept apart from the game's.
std::unique_ptr<PlayerPolicy> MakePolicy(std::string_view name, std::uint64_t seed);
const std::vector<std::string>& PolicyNames();

}  // namespace app
