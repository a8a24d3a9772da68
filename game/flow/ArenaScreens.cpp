#include "game/flow/ArenaScreens.h"

#include "game/arena/InputManager.h"
#include "game/flow/GameMainUI.h"
#include "game/menus/BattleUI.h"
#include "game/results/FailedUI.h"
#include "game/results/SuccessUI.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRoot.h"

namespace game {

void HideBattleHud(duv::Engine& engine) {
  GameMainUI* hub = GameMainUI::GetInstance(engine);
  if (BattleUI* hud = hub ? hub->gcom_battleui.get() : nullptr; hud && hud->isShowing()) hud->Hide();
}

void ShowBattleHud(duv::Engine& engine) {
  GameMainUI* hub = GameMainUI::GetInstance(engine);
  if (!hub) return;
  if (!hub->gcom_battleui) hub->gcom_battleui = &engine.Get<duv::UiRoot>().Create<BattleUI>();
  hub->gcom_battleui->Show();
}

void ShowDefeatScreen(duv::Engine& engine) {
  GameMainUI* hub = GameMainUI::GetInstance(engine);
  if (!hub || hub->battle_won) return;
  if (!hub->gcom_failedui) hub->gcom_failedui = &engine.Get<duv::UiRoot>().Create<FailedUI>();
  // A fall right after a revive may meet the window still fading out; it must count as a new showing.
  hub->gcom_failedui->FinishHide();
  hub->gcom_failedui->Show();
}

void StartVictory(duv::Engine& engine) {
  GameMainUI* hub = GameMainUI::GetInstance(engine);
  if (!hub) return;
  engine.log().Info("镜头运动");
  hub->battle_won = true;
  const int round = hub->battle_round;
  duv::GameObject* top = hub->player.get();
  if (top && !hub->playerDatas.shengli.empty())
    if (duv::GameObject* fx = engine.Instantiate(hub->playerDatas.shengli)) fx->SetParent(top, true);
  if (InputManager* steering = InputManager::GetInstance(engine)) steering->isBattle = false;
  engine.time().SetTimeScale(0.5f);
  duv::Camera* cam = engine.mainCamera();
  if (!cam) return;
  // The zoom ends on the top filling the screen: every row of it drawn, none stretched.
  cam->fullResolution = true;
  duv::TweenDef def;
  // The window belongs to this battle only: once it is over (the way home, the next entry), a late end of
  // the zoom shows nothing and pays nothing.
  duv::Engine* e = &engine;
  auto thisBattle = [e, round]() -> GameMainUI* {
    GameMainUI* h = GameMainUI::GetInstance(*e);
    return h && h->battle_round == round ? h : nullptr;
  };
  def.onComplete = [e, thisBattle] {
    GameMainUI* h = thisBattle();
    if (!h) return;
    if (!h->gcom_successui) h->gcom_successui = &e->Get<duv::UiRoot>().Create<SuccessUI>();
    e->Get<duv::UiRoot>().DelayedCall(0.4, [e, thisBattle] {
      GameMainUI* later = thisBattle();
      if (!later) return;
      e->time().SetTimeScale(1);
      if (SuccessUI* win = later->gcom_successui.get()) win->Show();
    });
  };
  engine.Get<duv::Tweens>().FieldOfView(*cam, 3.5f, 1.0, std::move(def));
}

int GameMainUI::CountBotOut(bool byPlayer) {
  enemy_total_number--;
  if (byPlayer) {
    fire_enemy_number++;
    if (duv::GameObject* p = player.get()) {
      duv::Vec3 s = p->transform().localScale();
      if (s.x < 4) p->transform().SetLocalScale({s.x + 0.35f, s.y + 0.35f, s.z + 0.35f});
    }
    player_attack += 0.1f;
    player_houzuili += 0.1f;
    OnPlayerEffect(true);
  }
  return enemy_total_number;
}

void GameMainUI::ShowBattleHud() {
  game::ShowBattleHud(engine());
}
void GameMainUI::HideBattleHud() {
  game::HideBattleHud(engine());
}
void GameMainUI::ShowDefeatScreen() {
  game::ShowDefeatScreen(engine());
}
void GameMainUI::StartVictory() {
  game::StartVictory(engine());
}

}  // namespace game
