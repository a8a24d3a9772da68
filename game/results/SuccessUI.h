// The victory window: the battle's kills and gold, the win and loss record, and the two ways home (continue,
// or the multiplied reward after a rewarded video).
#pragma once

#include <cstdint>

#include "game/menus/Celebration.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTimers.h"
#include "platform/ui/UiWindow.h"

namespace game {

// Made empty into GameMainUI::gcom_successui by the victory sequence and reused for the run; the UI root
// owns it. Built on its first showing.
class SuccessUI : public duv::UiWindow {
 public:
  // Children of the content, owned by it.
  duv::UiText* txt_total_gold = nullptr;  // "txt_total_gold"
  duv::UiText* txt_level = nullptr;       // "txt_level-s"
  duv::UiText* txt_jisha = nullptr;       // "txt_jisha"
  duv::UiText* txt_jinbi = nullptr;       // "txt_jinbi"
  // Drawn anew at every showing: gold per knock-out (50 to 150) and the video button's multiplier (3 or 5).
  int32_t single_gold = 0;
  int32_t reward_beisu = 0;

  // Fills the texts from the ledger, the level, the defeat counter and this battle's knock-outs.
  void OnNumber();
  // Pays beisu × the battle's gold (knock-outs, at least 1, × single_gold) and adds the knock-outs to
  // "Player_total_reward".
  void OnGold(int beisu);
  // The payout's celebration (looks only); it plays on over the home screen after the window goes.
  const Celebration& celebration() const { return celebration_; }
  const Celebration& confetti() const { return confetti_; }

 protected:
  void OnInit() override;
  void OnShown() override;
  void OnHide() override;

 private:
  void OnClickJixu();
  void OnClickAds();
  // "ads_reward_double_event": the rewarded video closed.
  void OnRewardDouble();
  duv::UiTween fadeIn_;
  duv::UiTween scaleIn_;
  Celebration celebration_;
  Celebration confetti_;  // falls while the window comes in
};

}  // namespace game
