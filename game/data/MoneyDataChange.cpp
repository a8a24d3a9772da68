#include "game/data/MoneyDataChange.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/data/DataInfos.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"

namespace game {

namespace {

// Adds to an int32 key and returns what was stored.
int AddToKey(duv::Engine& engine, const char* key, int amount) {
  duv::Preferences& prefs = engine.Get<duv::Preferences>();
  // Summed in 64 bits and saturated at the int32 edges: an int32 overflow would be undefined behaviour.
  const std::int64_t sum = std::int64_t{prefs.GetInt(key)} + amount;
  const std::int64_t clamped =
      std::clamp<std::int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  prefs.SetInt(key, static_cast<int32_t>(clamped));
  return prefs.GetInt(key);
}

}  // namespace

int MoneyDataChange::OnGetTotalGold(duv::Engine& engine) {
  return engine.Get<duv::Preferences>().GetInt(DataInfos::Player_total_gold);
}

int MoneyDataChange::OnGetTotalReward(duv::Engine& engine) {
  return engine.Get<duv::Preferences>().GetInt(DataInfos::Player_total_reward);
}

int MoneyDataChange::OnGoldChange(duv::Engine& engine, int gold) {
  return AddToKey(engine, DataInfos::Player_total_gold, gold);
}

int MoneyDataChange::OnRewardChange(duv::Engine& engine, int reward) {
  return AddToKey(engine, DataInfos::Player_total_reward, reward);
}

}  // namespace game
