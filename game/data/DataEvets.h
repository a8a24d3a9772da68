// Names of the reward events and analytics prefixes; each constant's name is its value.
#pragma once

namespace game {

// The three prefixes (shop_id_, shop_buy_, reward_) only build analytics names and are never broadcast.
class DataEvets {
 public:
  static constexpr const char* ads_fuhuo_evt = "ads_fuhuo_evt";
  static constexpr const char* ads_reward_double_event = "ads_reward_double_event";
  static constexpr const char* ads_shop_item = "ads_shop_item";
  static constexpr const char* ads_change_name = "ads_change_name";
  static constexpr const char* shop_id_ = "shop_id_";
  static constexpr const char* shop_buy_ = "shop_buy_";
  static constexpr const char* reward_ = "reward_";
  static constexpr const char* skill_zjl_get = "skill_zjl_get";
  static constexpr const char* skill_hzl_get = "skill_hzl_get";
  static constexpr const char* skill_tj_get = "skill_tj_get";
};

}  // namespace game
