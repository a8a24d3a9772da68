#include "game/results/SuccessUI.h"

#include <string>

#include "game/ads/AdsPangleManager.h"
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
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRoot.h"

namespace game {

namespace {
constexpr double kFadeInSeconds = 0.2;
// The card comes in from a little smaller, overshoots and settles: an entrance rather than a cut.
constexpr float kCardFrom = 0.72f;
constexpr double kScaleInSeconds = 0.4;
// A battle without knock-outs still pays one knock-out's worth of gold.
int PaidKills(const duv::Engine& engine) {
  return BattleKills(engine) == 0 ? 1 : BattleKills(engine);
}
}  // namespace

void SuccessUI::OnInit() {
  duv::UiComponent& content = BuildResultWindow(*this, "SuccessUI");
  txt_total_gold = &content.Child<duv::UiText>("txt_total_gold");
  txt_level = &content.Child<duv::UiText>("txt_level-s");
  txt_jisha = &content.Child<duv::UiText>("txt_jisha");
  txt_jinbi = &content.Child<duv::UiText>("txt_jinbi");
  content.Child<duv::UiButton>("btn_jixu").onClick.Add([this] { OnClickJixu(); });
  content.Child<duv::UiButton>("btn_ads").onClick.Add([this] { OnClickAds(); });
  // The window is never destroyed in play; the Ref only guards against the developer key that disposes
  // every screen, after which a fresh window subscribes again.
  duv::Ref<SuccessUI> self(this);
  root().engine().Get<duv::Events>().AddListener(DataEvets::ads_reward_double_event, this, "OnRewardDouble",
                                                 [self] {
                                                   if (SuccessUI* w = self.get()) w->OnRewardDouble();
                                                 });
}

void SuccessUI::OnShown() {
  duv::Engine& engine = root().engine();
  const int r = engine.random().Range(0, 101);
  reward_beisu = r > 70 ? 5 : 3;
  if (auto* ads = contentPane()->GetChild<duv::UiButton>("btn_ads"))
    ads->SetTitle("x" + std::to_string(reward_beisu));
  single_gold = engine.random().Range(50, 151);
  OnNumber();
  if (ResultHost* hub = ResultHost::Of(engine))
    if (BattleUI* hud = hub->BattleHud(); hud && hud->isShowing()) hud->Hide();
  if (InputManager* steering = InputManager::GetInstance(root().engine())) steering->isBattle = false;
  fadeIn_ = FadeContent(*this, 0, 1, kFadeInSeconds);
  confetti_.PlayConfetti(root());
  if (duv::UiComponent* card = contentPane()) {
    card->SetPivot(0.5f, 0.5f);
    card->SetScale(kCardFrom, kCardFrom);
  }
  duv::Ref<SuccessUI> self(this);
  scaleIn_ = root()
                 .TweenValue({kCardFrom, 0}, {1, 0}, kScaleInSeconds)
                 .SetEase(duv::Ease::OutBack)
                 .OnUpdate([self](duv::Vec2 v) {
                   if (SuccessUI* w = self.get())
                     if (duv::UiComponent* card = w->contentPane()) card->SetScale(v.x, v.x);
                 });
  duv::MarkRun(engine, "won");  // the replay of this battle is kept
}

void SuccessUI::OnHide() {
  fadeIn_.Kill(true);
  scaleIn_.Kill(true);
  confetti_.Stop();
  if (duv::UiComponent* card = contentPane()) card->SetScale(1, 1);
  // The victory zoom narrowed the view; the next battle starts from the wide one.
  if (duv::Camera* cam = root().engine().mainCamera()) {
    cam->fieldOfView = 10;
    cam->fullResolution = false;
  }
}

void SuccessUI::OnNumber() {
  duv::Engine& engine = root().engine();
  if (txt_total_gold) txt_total_gold->SetText(std::to_string(MoneyDataChange::OnGetTotalGold(engine)));
  if (txt_level) txt_level->SetText(std::to_string(PlayerLevel(root().engine())) + "s");
  if (txt_jinbi) txt_jinbi->SetText("+" + std::to_string(PaidKills(root().engine()) * single_gold));
  if (auto* losses = contentPane()->GetChild<duv::UiText>("txt_level-b"))
    losses->SetText(std::to_string(engine.Get<duv::Preferences>().GetInt(DataInfos::Player_Fail_number)) +
                    "b");
  if (txt_jisha) txt_jisha->SetText(std::to_string(BattleKills(root().engine())));
}

void SuccessUI::OnGold(int beisu) {
  duv::Engine& engine = root().engine();
  const long long before = MoneyDataChange::OnGetTotalGold(engine);
  MoneyDataChange::OnGoldChange(engine, beisu * PaidKills(root().engine()) * single_gold);
  MoneyDataChange::OnRewardChange(engine, BattleKills(root().engine()));
  // Coins leave the window's big coin for the home screen's counter, which comes back in this same frame.
  duv::UiObject* source = contentPane()->GetChild("coin_big");
  if (!source) source = txt_jinbi;
  ResultHost* hub = ResultHost::Of(engine);
  duv::UiComponent* home = hub ? hub->MainScreen() : nullptr;
  duv::UiObject* counter = home ? home->GetChild("txt_gold") : nullptr;
  // The counter counts up to the new total as the coins land; ×3 and ×5 are stamped and throw more.
  if (source)
    celebration_.PlayPayout(root(), RootCentre(*source), counter ? counter : txt_total_gold, beisu, before,
                            MoneyDataChange::OnGetTotalGold(engine));
}

void SuccessUI::OnClickJixu() {
  // Each showing pays once: a second tap, or a tap after the ×N video's reward, finds the window gone.
  if (!isShowing()) return;
  // The level is raised only on the way home, so this is the level of the battle just won.
  if (PlayerLevel(root().engine()) % 3 == 0) {
    if (AdsPangleManager* ads = AdsPangleManager::Instance(root().engine())) {
      ads->GameSendTestEvent("ads_fullvideo_success", "fullvideo");
      ads->UI_ShowFullscreenVideo();
    }
  }
  OnGold(1);
  if (ResultHost* hub = ResultHost::Of(root().engine())) hub->OnSuccessBackHome();
  Hide();
}

void SuccessUI::OnClickAds() {
  if (!isShowing()) return;
  if (AdsPangleManager* ads = AdsPangleManager::Instance(root().engine()))
    ads->GameShowReward(DataEvets::ads_reward_double_event);
}

void SuccessUI::OnRewardDouble() {
  // The video may close after the window has gone by its continue button: that showing is paid already.
  if (!isShowing()) return;
  OnGold(reward_beisu);
  if (AdsPangleManager* ads = AdsPangleManager::Instance(root().engine()))
    ads->GameSendTestEvent(std::string(DataEvets::reward_) + std::to_string(reward_beisu), "reward");
  if (ResultHost* hub = ResultHost::Of(root().engine())) hub->OnSuccessBackHome();
  Hide();
}

}  // namespace game
