// The gold and kill ledger over the preference store, and one-shot sounds.
#pragma once

#include <string_view>

namespace duv {
class Engine;
}

namespace game {

// Class-wide operations only. Each takes the engine because the preference store, assets and scene live in
// it; there is no global engine.
class MoneyDataChange {
 public:
  // The stored "Player_total_gold" (0 when absent).
  static int OnGetTotalGold(duv::Engine& engine);
  // The stored "Player_total_reward", the kills credited over all battles (0 when absent).
  static int OnGetTotalReward(duv::Engine& engine);
  // Adds `gold` (negative to spend) to "Player_total_gold" and returns the stored total. The shop checks that
  // the player can pay; the ledger itself accepts any sum.
  static int OnGoldChange(duv::Engine& engine, int gold);
  // Adds `reward` kills to "Player_total_reward" and returns the stored total.
  static int OnRewardChange(duv::Engine& engine, int reward);
  // Plays the audio clip at asset path `clipPath` once, on a new scene object that the engine destroys when
  // the clip has played (scaled game time). Ignores the sound switch.
  static void OnPlayClip(duv::Engine& engine, std::string_view clipPath);
};

}  // namespace game
