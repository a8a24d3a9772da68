#include "game/data/SavedKeys.h"

#include <cstdint>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "game/data/DataInfos.h"
#include "game/data/PlayerDataInfo.h"
#include "platform/prefs/Preferences.h"

namespace game {

namespace {

constexpr double kAnyCount = std::numeric_limits<std::int32_t>::max();

using T = SavedType;
using R = SavedRule;

constexpr SavedKey kKeys[] = {
    {.key = DataInfos::DuvUveShopId_,
     .perItem = true,
     .firstRun = true,
     .value = 0,
     .firstItem = 1,
     .rule = R::Range,
     .least = 0,
     .most = 2,
     .meaning = "ownership of top n: 0 not owned, 1 bought, 2 on trial until the main screen next refreshes"},
    {.key = DataInfos::SceneShopid_,
     .perItem = true,
     .firstRun = true,
     .value = 0,
     .firstItem = 1,
     .rule = R::Range,
     .least = 0,
     .most = 1,
     .meaning = "arena n unlocked (1) or locked (0)"},
    {.key = DataInfos::DuvUveSelect,
     .firstRun = true,
     .value = 1,
     .rule = R::OwnedTop,
     .meaning = "ID of the top the player uses"},
    {.key = DataInfos::SceneSelect,
     .firstRun = true,
     .value = 1,
     .rule = R::UsableArena,
     .meaning = "ID of the arena in use"},
    {.key = DataInfos::Player_total_gold,
     .firstRun = true,
     .rule = R::Range,
     .most = kAnyCount,
     .meaning = "the player's gold"},
    {.key = DataInfos::Player_total_reward,
     .firstRun = true,
     .rule = R::Range,
     .most = kAnyCount,
     .meaning = "kills credited over all battles"},
    {.key = DataInfos::Player_Name,
     .type = T::String,
     .firstRun = true,
     .text = "输入名字",
     .meaning = "the player's name"},
    {.key = DataInfos::Player_level,
     .firstRun = true,
     .value = 1,
     .rule = R::Range,
     .least = 1,
     .most = kMaxLevel,
     .meaning = "the level: 1 + number of victories"},
    {.key = DataInfos::Player_Fail_number,
     .firstRun = true,
     .rule = R::Range,
     .most = kAnyCount,
     .meaning = "number of defeats"},
    {.key = PlayerDataInfo::data_vibration_state,
     .firstRun = true,
     .value = 1,
     .rule = R::Range,
     .most = 1,
     .meaning = "vibration switch, 1 on, 0 off; also switches the collision sound"},
    {.key = PlayerDataInfo::data_audio_state,
     .firstRun = true,
     .value = 1,
     .rule = R::Range,
     .most = 1,
     .meaning = "sound switch, 1 on, 0 off"},
    {.key = DataInfos::Skill_zhuangjili,
     .firstRun = true,
     .rule = R::Range,
     .most = 1,
     .meaning = "1 once the free use of the impact-force boost has been taken"},
    {.key = DataInfos::Skill_houzuoli,
     .firstRun = true,
     .rule = R::Range,
     .most = 1,
     .meaning = "1 once the free use of the recoil boost has been taken"},
    {.key = DataInfos::Skill_tiji,
     .firstRun = true,
     .rule = R::Range,
     .most = 1,
     .meaning = "1 once the free use of the size boost has been taken"},
    {.key = GameKeys::player_enemy_li,
     .type = T::Float,
     .value = 3.12,
     .meaning = "impulse the player's top gives a bot it hits; the selected top's PlayerForce, or the force "
                "tuning panel's"},
    {.key = GameKeys::enemy_player_li,
     .type = T::Float,
     .value = 2.6,
     .meaning = "recoil impulse the player's top takes in that hit; the selected top's EnemyForce, or the "
                "force tuning panel's"},
    {.key = GameKeys::enemy_number,
     .value = 1,
     .meaning = "tuning value for the number of bots (the arena tuning panel only)"},
    {.key = GameKeys::scene_size,
     .type = T::Float,
     .value = 2,
     .meaning = "tuning value for the arena size (the arena tuning panel only)"},
    {.key = GameKeys::OpenStartUI, .value = 1, .meaning = "present once the first-run overlay was dismissed"},
    {.key = GameKeys::dataChangeName,
     .meaning =
         "name changes: 0 after the first confirmation, 2 after the first change; from 2 a change asks "
         "for a rewarded video"},
    {.key = GameKeys::openscenelock, .meaning = "present once the arena-unlock popup has been shown"},
};

}  // namespace

std::span<const SavedKey> SavedKeys() {
  return kKeys;
}

std::string SavedKeyName(const SavedKey& k, int id) {
  return k.perItem ? std::string(k.key) + std::to_string(id) : std::string(k.key);
}

double FirstRunValue(const SavedKey& k, int id) {
  return k.perItem && id == 1 ? k.firstItem : k.value;
}

std::string SavedNumberText(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string AllowedValues(const SavedKey& k) {
  auto number = [](double v) { return SavedNumberText(v); };
  switch (k.rule) {
    case SavedRule::Range:
      return k.most >= kAnyCount ? number(k.least) + " or more" : number(k.least) + " to " + number(k.most);
    case SavedRule::OwnedTop:
      return "a top of DataConfigs/DuvUveBase that is bought or on trial";
    case SavedRule::UsableArena:
      return "an arena of DataConfigs/SceneBase that is unlocked or that the best bought top unlocks";
    case SavedRule::Any:
      break;
  }
  return "any";
}

const SavedKey& SavedKeyOf(std::string_view key) {
  for (const SavedKey& k : kKeys)
    if (!k.perItem && k.key == key) return k;
  throw std::logic_error("no saved key \"" + std::string(key) + "\" in the table of saved keys");
}

void WriteDefaultIfAbsent(duv::Preferences& prefs, std::string_view key) {
  if (prefs.HasKey(key)) return;
  const SavedKey& k = SavedKeyOf(key);
  switch (k.type) {
    case SavedType::Int:
      prefs.SetInt(key, static_cast<std::int32_t>(k.value));
      break;
    case SavedType::Float:
      prefs.SetFloat(key, static_cast<float>(k.value));
      break;
    case SavedType::String:
      prefs.SetString(key, k.text);
      break;
  }
}

void ForEachSavedKey(const std::function<void(const std::string& key, const SavedKey& row)>& fn) {
  for (const SavedKey& k : kKeys) {
    if (!k.perItem) {
      fn(SavedKeyName(k), k);
      continue;
    }
    for (int id = 0; id <= DataInfos::kLastKeyedId; ++id) fn(SavedKeyName(k, id), k);
  }
}

}  // namespace game
