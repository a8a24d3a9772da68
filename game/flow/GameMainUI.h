// The single controller of the game scene: start-up, the main screen, building the tops, the battle entry and
// matchmaking, the boost offer and the return home. The arena, the menus and the result windows reach it
// through the interfaces it implements (ArenaHost, MenuHost, ResultHost); the app through
// GetInstance(engine).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/arena/ArenaHost.h"
#include "game/data/PlayerData.h"
#include "game/menus/MenuHost.h"
#include "game/results/ResultHost.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routines.h"

#include "platform/ui/UiButton.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiPanel3D.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTimers.h"
#include "platform/ui/UiTransition.h"

namespace game {

class BattleUI;
class FailedUI;
class SelectUI;
class SetUI;
class SuccessUI;
struct BoostOffer;

// Member definitions are spread over files by concern: GameMainUI.cpp (start-up and main screen),
// GameMainUIBattle.cpp (battle set-up and matchmaking), GameMainUIBoost.cpp (boost offer),
// GameMainUIHome.cpp (return home), GameMainUISaving.cpp (the notices about the save).
class GameMainUI : public duv::Cloneable<GameMainUI>, public ArenaHost, public MenuHost, public ResultHost {
 public:
  GameMainUI() = default;
  GameMainUI(const GameMainUI&);
  ~GameMainUI() override;

  // The engine's instance, from its creation until it goes; nullptr otherwise. Not owned.
  static GameMainUI* GetInstance(const duv::Engine& engine) { return engine.instances().Get<GameMainUI>(); }

  // ---- Fields, in the design's order ----
  duv::Ref<duv::GameObject> player;
  // Screen slots: filled on first need and reused for the run; the UI root owns the windows. They are
  // weak, so a slot whose window was disposed (the developer key K disposes the whole root) reads empty and
  // is filled again on the next need instead of pointing at a dead window.
  duv::Ref<duv::UiComponent> gcom_main_ui;
  duv::Ref<BattleUI> gcom_battleui;
  duv::Ref<FailedUI> gcom_failedui;
  duv::Ref<SelectUI> gcom_selectui;
  duv::Ref<SetUI> gcom_setui;
  duv::Ref<SuccessUI> gcom_successui;

 private:
  // The main screen's parts are weak for the same reason: the root owns them and may dispose them.
  duv::Ref<duv::UiButton> btn_set;
  duv::Ref<duv::UiButton> btn_select;

 public:
  duv::Ref<duv::UiButton> btn_game;

 private:
  duv::Ref<duv::UiText> txt_name;
  duv::Ref<duv::UiText> txt_level;
  duv::Ref<duv::UiText> txt_gold;
  duv::Ref<duv::UiText> txt_dengji;

 public:
  duv::Ref<duv::UiTransition> t_main_game;
  std::vector<duv::Ref<duv::GameObject>> enemy_list;
  int enemy_total_number = 0;
  int fire_enemy_number = 0;
  PlayerData playerDatas;
  duv::Ref<duv::GameObject> play_scene;
  duv::Ref<duv::UiComponent> name_panel;
  duv::Ref<duv::UiComponent> battle_panel;

 private:
  duv::Ref<duv::UiPanel3D> panelPlayerName;

 public:
  float player_attack = 0;
  float player_houzuili = 0;

 private:
  duv::Ref<duv::GameObject> effect_shengli;
  duv::Ref<duv::UiComponent> teshu_ui;
  duv::Ref<duv::UiComponent> max_up;
  duv::Ref<duv::UiComponent> scene_lock;
  duv::Ref<duv::UiComponent> Startui;
  duv::Ref<duv::UiButton> _btn_use;
  duv::Ref<duv::UiButton> _btn_ads;
  duv::Ref<duv::UiButton> _btn_not;

 public:
  std::string add_effect;  // empty means none
  bool isSkill_zjl = false;
  bool isSkill_hzl = false;
  bool isSkill_tj = false;

 private:
  int _show_type = 0;
  bool told_unsaved = false;
  bool told_recovery = false;

 public:
  duv::Ref<duv::GameObject> efffects;

  // ---- One outcome per battle ----
  // Set when the last bot is out: the battle is won, and the player's top falling during the slow motion or
  // the zoom makes it no defeat as well. Cleared by battle entry and by both ways home.
  bool battle_won = false;
  // Changes at every battle entry and at both ways home, so that the victory sequence, which ends in delayed
  // calls, can tell that its battle is over and show no window for it.
  int battle_round = 0;

  // ---- Start-up and main screen ----
  void ChangeGold();
  void OnScene() override;
  void OnSelectDuvUve();
  void OnSet();
  void OnSendTips(const std::string& msg) override;
  // Tells the player once a run, on the main screen, that the disk refuses their progress for now.
  void OnCheckSaving();
  bool OnMainScreenForNotice();

  // ---- Battle set-up and matchmaking ----
  void OnPlayer() override;
  void OnEnterGame();
  void OnResetData();
  duv::Routine OnGameReset();
  void OnPlayerEffect(bool isplayer);
  // Puts the player's top where a battle has it: local (0, 1, 0), scale 2.5 with the size boost, else 1.5.
  // Battle entry and the revive both use it.
  void PlacePlayerForBattle() override;
  // Lays the player's head bar flat and raises it for the battle camera above: done as the fight starts,
  // and on a revive.
  void RaiseHeadBarForFight() override;
  // Bots in a battle at `level`: 2 at level 1, one more every third level, 20 from level 54 on.
  static int BotCount(int level);

  // ---- Return home ----
  void OnSuccessBackHome() override;
  void OnFailBackHome() override;
  void OnShowSceneLock() override;
  int BotsInPlay() const override { return enemy_total_number; }
  int Knockouts() const override { return fire_enemy_number; }
  int PlayerLevel() const override { return playerDatas.player_level; }
  BattleUI* BattleHud() const override { return gcom_battleui.get(); }
  duv::UiComponent* MainScreen() const override { return gcom_main_ui.get(); }
  // ---- What the arena asks (ArenaHost; the calls in ArenaScreens.cpp) ----
  duv::GameObject* PlayerTop() const override { return player.get(); }
  const PlayerData& Looks() const override { return playerDatas; }
  bool BattleWon() const override { return battle_won; }
  bool ImpactBoost() const override { return isSkill_zjl; }
  bool RecoilBoost() const override { return isSkill_hzl; }
  float AttackBonus() const override { return player_attack; }
  float RecoilBonus() const override { return player_houzuili; }
  int CountBotOut(bool byPlayer) override;
  void ShowBattleHud() override;
  void HideBattleHud() override;
  void ShowDefeatScreen() override;
  void StartVictory() override;

  // ---- Engine hooks ----
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  // Wraps a UI handler or delayed call so that it does nothing once this controller is gone: the root owns
  // the screens and their callbacks, and they can outlive the scene object.
  template <class F>
  std::function<void()> Guarded(F f) {
    return [self = duv::Ref<GameMainUI>(this), f = std::move(f)] {
      if (self) f();
    };
  }

  void OnRefreshData();
  void OnChangeName();
  void OnDuvUveInfo(int level);
  void StartShrink();
  void WireNameEditor();
  void OnConfirmName();
  // The name editor's inline line under the field: a blank name is refused there.
  void ShowNameNote(const char* note);  // nullptr hides the note
  // The name on the main screen's line, as much of it as its font draws.
  void ShowPlayerName(const std::string& name);
  // The name as the main screen shows it: without the characters its font cannot draw.
  std::string DrawableName(const std::string& name);

  void ShowTeShuUI();
  void ShowTeShuUIiOS(int _type);
  void OpenBoostOffer(int chosenType, bool gated);
  void OnFinishZJL();
  void OnFinishhzl();
  void OnFinishtj();
  void OnAddEffect();

  void OnShowMax();

  std::shared_ptr<BoostOffer> offer_;  // the latest opening of the boost offer panel
  duv::UiTimer notice_call_;           // the level notice's delayed showing; battle entry cancels it
};

}  // namespace game
