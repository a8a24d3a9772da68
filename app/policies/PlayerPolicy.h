// A player's way of steering in a battle: given what is on screen, press, move or lift the finger. Used by
// the autoplayer, the balance simulator and scripts that play a battle to its end.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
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

// One built-in player: every list of policies (the options, the scripts' `autoplay`, the simulator, the
// report's colours, `--policy list`) is read from the table of these in PlayerPolicy.cpp.
struct PolicyEntry {
  const char* name;
  // `seed` feeds the policy's own randomness (its aim noise, its lapses), kept apart from the game's.
  std::unique_ptr<PlayerPolicy> (*make)(std::uint64_t seed);
  const char* colour;  // the report draws it in this colour ("#rrggbb")
  const char* description;
};

std::span<const PolicyEntry> PolicyTable();
// The entry named so, or nullptr.
const PolicyEntry* FindPolicy(std::string_view name);
// nullptr for a name the table lacks.
std::unique_ptr<PlayerPolicy> MakePolicy(std::string_view name, std::uint64_t seed);
// The table's names in its order.
const std::vector<std::string>& PolicyNames();
// "expert, casual, novice": for messages.
std::string PolicyNameList();

}  // namespace app
