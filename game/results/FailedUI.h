// The defeat window: counts the defeat, shows the record and this battle's knock-outs, and offers the revive
// (after a rewarded video) or the way home.
#pragma once

#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTimers.h"
#include "platform/ui/UiWindow.h"

namespace game {

// Made empty into GameMainUI::gcom_failedui when the player's top first goes out and reused for the run;
// the UI root owns it. Built on its first showing.
class FailedUI : public duv::UiWindow {
 public:
  // Children of the content, owned by it.
  duv::UiButton* btn_ads = nullptr;     // "btn_ads": revive by rewarded video
  duv::UiButton* btn_exit = nullptr;    // "btn_exit"
  duv::UiText* txt_gold = nullptr;      // "txt_gold"
  duv::UiText* txt_jiangbei = nullptr;  // "txt_jiangbei-s"
  duv::UiText* txt_jisha = nullptr;     // "txt_jisha"

  // Fills the texts, adds this battle's knock-outs so far to "Player_total_reward" and counts the defeat in
  // "Player_Fail_number". Runs at every showing.
  void OnNumber();
  // "ads_fuhuo_evt": the player's top is rebuilt and the same battle goes on.
  void OnFuHuo();
  // Returns home after a defeat, then hides.
  void OnBackHome();
  // Ends a running hide animation at once, so that a showing right after it counts as a new showing.
  void FinishHide();
  // Showing and not on its way out: only then do its buttons and its revive act.
  bool isOpen() const;

 protected:
  void OnInit() override;
  void OnShown() override;
  void DoHideAnimation() override;

 private:
  void OnClickAds();
  void OnClickExit();
  duv::UiTween fadeIn_;
  duv::UiTween fade_;  // the hide animation
};

}  // namespace game
