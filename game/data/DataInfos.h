// Preference keys for what the player owns and has done; each constant's name is its value.
#pragma once

#include <string>

namespace game {

// "DuvUveShopId_" and "SceneShopid_" are prefixes: the item's ID follows in decimal ("DuvUveShopId_7").
class DataInfos {
 public:
  static constexpr const char* DuvUveShopId_ = "DuvUveShopId_";
  static constexpr const char* DuvUveSelect = "DuvUveSelect";
  static constexpr const char* SceneSelect = "SceneSelect";
  static constexpr const char* SceneShopid_ = "SceneShopid_";
  static constexpr const char* Player_total_gold = "Player_total_gold";
  static constexpr const char* Player_total_reward = "Player_total_reward";
  static constexpr const char* Player_Name = "Player_Name";
  static constexpr const char* Player_level = "Player_level";
  static constexpr const char* Player_Fail_number = "Player_Fail_number";
  static constexpr const char* Skill_zhuangjili = "Skill_zhuangjili";
  static constexpr const char* Skill_houzuoli = "Skill_houzuoli";
  static constexpr const char* Skill_tiji = "Skill_tiji";

  // Tops and arenas with IDs from 1 to this have ownership keys; a table holding a higher ID is refused.
  static constexpr int kLastKeyedId = 19;

  // The key of a top's shop state ("DuvUveShopId_7") and of an arena's ("SceneShopid_2").
  static std::string ShopKey(int id) { return DuvUveShopId_ + std::to_string(id); }
  static std::string SceneKey(int id) { return SceneShopid_ + std::to_string(id); }
};

}  // namespace game
