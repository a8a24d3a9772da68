#include "game/results/FailedUI.h"

#include <string>

#include "game/ads/AdsPangleManager.h"
#include "game/arena/CameraManage.h"
#include "game/arena/InputManager.h"
#include "game/data/DataEvets.h"
#include "game/data/DataInfos.h"
#include "game/data/MoneyDataChange.h"
#include "game/menus/BattleUI.h"
#include "game/results/ResultHost.h"
#include "game/results/ResultScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/RunMarks.h"
#include "platform/events/Events.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiRoot.h"

namespace game {

namespace {
constexpr double kFadeInSeconds = 0.2;
constexpr double kFadeOutSeconds = 0.25;
}  // namespace

void FailedUI::OnInit() {
  duv::UiComponent& content = BuildResultWindow(*this, "FailedUI");
  btn_ads = &content.Child<duv::UiButton>("btn_ads");
  btn_exit = &content.Child<duv::UiButton>("btn_exit");
  txt_gold = &content.Child<duv::UiText>("txt_gold");
  txt_jiangbei = &content.Child<duv::UiText>("txt_jiangbei-s");
  txt_jisha = &content.Child<duv::UiText>("txt_jisha");
  btn_ads->onClick.Add([this] { OnClickAds(); });
  btn_exit->onClick.Add([this] { OnClickExit(); });
  // Never destroyed in play; the Ref only guards against the developer key that disposes every screen.
  duv::Ref<FailedUI> self(this);
  root().engine().Get<duv::Events>().AddListener(DataEvets::ads_fuhuo_evt, this, "OnFuHuo", [self] {
    if (FailedUI* w = self.get()) w->OnFuHuo();
  });
}

void FailedUI::OnShown() {
  OnNumber();
  if (InputManager* steering = InputManager::GetInstance(root().engine())) steering->isBattle = false;
  fadeIn_ = FadeContent(*this, 0, 1, kFadeInSeconds);
  duv::MarkRun(root().engine(), "lost");  // the replay of this battle is kept
}

void FailedUI::OnNumber() {
  duv::Engine& engine = root().engine();
  auto& prefs = engine.Get<duv::Preferences>();
  const int kills = BattleKills(root().engine());
  if (txt_gold) txt_gold->SetText(std::to_string(MoneyDataChange::OnGetTotalGold(engine)));
  MoneyDataChange::OnRewardChange(engine, kills);
  if (txt_jiangbei) txt_jiangbei->SetText(std::to_string(PlayerLevel(root().engine()) - 1) + "s");
  const int losses = prefs.GetInt(DataInfos::Player_Fail_number) + 1;
  prefs.SetInt(DataInfos::Player_Fail_number, losses);
  if (auto* record = contentPane()->GetChild<duv::UiText>("txt_jiangbei-b"))
    record->SetText(std::to_string(losses) + "b");
  if (txt_jisha) txt_jisha->SetText(std::to_string(kills));
}

bool FailedUI::isOpen() const {
  return isShowing() && !fade_.IsActive();
}

void FailedUI::OnFuHuo() {
  // A video started from this window may close after the window has gone (the exit, or the victory's way
  // home): a revive then would put steering back on at the main screen.
  if (!isOpen()) return;
  if (ResultHost* hub = ResultHost::Of(root().engine())) {
    hub->OnPlayer();
    // Back into the battle where and as large as the battle has it, the size boost included, with the name
    // turned up to the battle camera.
    hub->PlacePlayerForBattle();
    hub->RaiseHeadBarForFight();
  }
  if (CameraManage* cam = CameraManage::GetInstance(root().engine())) cam->isFollowPlayer = true;
  if (InputManager* steering = InputManager::GetInstance(root().engine())) steering->isBattle = true;
  if (ResultHost* hub = ResultHost::Of(root().engine()))
    if (BattleUI* hud = hub->BattleHud()) hud->Show();
  Hide();
}

void FailedUI::OnBackHome() {
  if (ResultHost* hub = ResultHost::Of(root().engine())) hub->OnFailBackHome();
  Hide();
}

void FailedUI::OnClickAds() {
  if (!isOpen()) return;
  if (AdsPangleManager* ads = AdsPangleManager::Instance(root().engine()))
    ads->GameShowReward(DataEvets::ads_fuhuo_evt);
}

void FailedUI::OnClickExit() {
  if (!isOpen()) return;
  if (AdsPangleManager* ads = AdsPangleManager::Instance(root().engine())) {
    ads->GameSendTestEvent("ads_fullvideo_fail", "fullvideo");
    ads->UI_ShowFullscreenVideo();
  }
  OnBackHome();
}

void FailedUI::DoHideAnimation() {
  if (fade_.IsActive()) return;  // already on its way out
  duv::UiComponent* content = contentPane();
  if (!content) {
    HideImmediately();
    return;
  }
  fadeIn_.Kill(false);
  // Taps during the fade would act on a window that is leaving.
  content->SetTouchable(false);
  fade_ = FadeContent(*this, content->alpha(), 0, kFadeOutSeconds, [this] {
    if (duv::UiComponent* c = contentPane()) {
      c->SetAlpha(1);
      c->SetTouchable(true);
    }
    HideImmediately();
  });
}

void FailedUI::FinishHide() {
  fade_.Kill(true);
}

}  // namespace game
