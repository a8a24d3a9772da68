#include "app/replay/SavedState.h"

#include <string>
#include <utility>

#include "game/data/DataInfos.h"
#include "game/data/PlayerDataInfo.h"

namespace app::replay {

namespace {

using Type = SavedValue::Type;

// The store cannot list its keys, so the game's keys are named here with their types. Per-item keys run
// over every ID the tables may hold.
std::vector<std::pair<std::string, Type>> GameKeys() {
  using game::DataInfos;
  std::vector<std::pair<std::string, Type>> keys;
  for (int id = 0; id <= DataInfos::kLastKeyedId; ++id) {
    keys.emplace_back(DataInfos::DuvUveShopId_ + std::to_string(id), Type::Int);
    keys.emplace_back(DataInfos::SceneShopid_ + std::to_string(id), Type::Int);
  }
  for (const char* k :
       {DataInfos::DuvUveSelect, DataInfos::SceneSelect, DataInfos::Player_total_gold,
        DataInfos::Player_total_reward, DataInfos::Player_level, DataInfos::Player_Fail_number,
        DataInfos::Skill_zhuangjili, DataInfos::Skill_houzuoli, DataInfos::Skill_tiji,
        game::PlayerDataInfo::data_vibration_state, game::PlayerDataInfo::data_audio_state, "enemy_number",
        "OpenStartUI", "dataChangeName", "openscenelock"})
    keys.emplace_back(k, Type::Int);
  for (const char* k : {"player_enemy_li", "enemy_player_li", "scene_size"})
    keys.emplace_back(k, Type::Float);
  keys.emplace_back(DataInfos::Player_Name, Type::String);
  return keys;
}

}  // namespace

std::vector<SavedValue> SnapshotSavedState(const duv::Preferences& prefs) {
  std::vector<SavedValue> out;
  for (auto& [key, type] : GameKeys()) {
    if (!prefs.HasKey(key)) continue;
    SavedValue v;
    v.key = key;
    v.type = type;
    if (type == Type::Int) v.i = prefs.GetInt(key);
    if (type == Type::Float) v.f = prefs.GetFloat(key);
    if (type == Type::String) v.s = prefs.GetString(key);
    out.push_back(std::move(v));
  }
  return out;
}

void RestoreSavedState(duv::Preferences& prefs, const std::vector<SavedValue>& values) {
  for (const SavedValue& v : values) {
    if (v.type == Type::Int) prefs.SetInt(v.key, v.i);
    if (v.type == Type::Float) prefs.SetFloat(v.key, v.f);
    if (v.type == Type::String) prefs.SetString(v.key, v.s);
  }
}

}  // namespace app::replay
