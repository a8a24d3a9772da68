#include "game/arena/ArenaScreens.h"

#include "game/arena/InputManager.h"
#include "game/flow/GameMainUI.h"
#include "game/menus/BattleUI.h"
#include "game/results/FailedUI.h"
#include "game/results/SuccessUI.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRoot.h"

namespace game {

namespace {
duv::Engine* EngineOf(GameMainUI* hub) {
  return hub ? &hub->engine() : nullptr;
}
}  // namespace

void HideBattleHud() {
  if (BattleUI* hud = GameMainUI::gcom_battleui.get(); hud && hud->isShowing()) hud->Hide();
}

void ShowBattleHud() {
  GameMainUI* hub = GameMainUI::GetInstance();
  duv::Engine* engine = EngineOf(hub);
  if (!engine) return;
  if (!GameMainUI::gcom_battleui) GameMainUI::gcom_battleui = &engine->Get<duv::UiRoot>().Create<BattleUI>();
  GameMainUI::gcom_battleui->Show();
}

void ShowDefeatScreen() {
  GameMainUI* hub = GameMainUI::GetInstance();
  duv::Engine* engine = EngineOf(hub);
  if (!engine || hub->battle_won) return;
  if (!GameMainUI::gcom_failedui) GameMainUI::gcom_failedui = &engine->Get<duv::UiRoot>().Create<FailedUI>();
  // A fall right after a revive may meet the window still fading out; it must count as a new showing.
  GameMainUI::gcom_failedui->FinishHide();
  GameMainUI::gcom_failedui->Show();
}

void StartVictory() {
  GameMainUI* hub = GameMainUI::GetInstance();
  duv::Engine* engine = EngineOf(hub);
  if (!engine) return;
  engine->log().Info("镜头运动");
  hub->battle_won = true;
  const int round = hub->battle_round;
  duv::GameObject* top = hub->player.get();
  if (top && !hub->playerDatas.shengli.empty())
    if (duv::GameObject* fx = engine->Instantiate(hub->playerDatas.shengli)) fx->SetParent(top, true);
  if (InputManager* steering = InputManager::GetInstance()) steering->isBattle = false;
  engine->time().SetTimeScale(0.5f);
  duv::Camera* cam = engine->mainCamera();
  if (!cam) return;
  duv::TweenDef def;
  // The window belongs to this battle only: once it is over (the way home, the next entry), a late end of
  // the zoom shows nothing and pays nothing.
  auto stillThisBattle = [round] {
    GameMainUI* h = GameMainUI::GetInstance();
    return h && h->battle_round == round;
  };
  def.onComplete = [engine, stillThisBattle] {
    if (!stillThisBattle()) return;
    if (!GameMainUI::gcom_successui)
      GameMainUI::gcom_successui = &engine->Get<duv::UiRoot>().Create<SuccessUI>();
    engine->Get<duv::UiRoot>().DelayedCall(0.4, [engine, stillThisBattle] {
      if (!stillThisBattle()) return;
      engine->time().SetTimeScale(1);
      if (SuccessUI* win = GameMainUI::gcom_successui.get()) win->Show();
    });
  };
  engine->Get<duv::Tweens>().FieldOfView(*cam, 3.5f, 1.0, std::move(def));
}

}  // namespace game
