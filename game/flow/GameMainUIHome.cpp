// GameMainUI: the way home after a victory or a defeat, the level notice "max_up" that announces a larger
// battle, and the one-time arena-unlock popup "scene_lock".
#include <string>

#include "game/ads/AdsPangleManager.h"
#include "game/arena/CameraManage.h"
#include "game/arena/InputManager.h"
#include "game/data/DataInfos.h"
#include "game/data/SavedKeys.h"
#include "game/flow/GameMainUI.h"
#include "game/menus/VibrationManger.h"
#include "game/results/FailedUI.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UiRoot.h"

namespace game {

namespace {

constexpr float kHomeArenaScale = 2;
constexpr const char* kSceneLockKey = GameKeys::openscenelock;
constexpr int kUnlockedArena = 2;

void DestroyBots(duv::Engine& engine, std::vector<duv::Ref<duv::GameObject>>& bots) {
  for (auto& bot : bots)
    if (duv::GameObject* b = bot.get()) engine.Destroy(*b);
  bots.clear();
}

// The player's top may go out after the last bot, so the defeat window can be open under the victory one.
void HideDefeatWindow(GameMainUI& hub) {
  if (FailedUI* failed = hub.gcom_failedui.get(); failed && failed->isShowing()) failed->Hide();
}

// The first two steps of both ways home: no boost carries over, and the arena goes back to its home size.
// The battle is over too: nothing still running from it may decide it again.
void ClearBoostsAndShrinkArena(GameMainUI& hub) {
  hub.battle_won = false;
  ++hub.battle_round;
  hub.isSkill_zjl = false;
  hub.isSkill_hzl = false;
  hub.isSkill_tj = false;
  hub.add_effect.clear();
  if (duv::GameObject* arena = hub.play_scene.get())
    arena->transform().SetLocalScale(duv::Vec3::One() * kHomeArenaScale);
}

// The main screen back in its home layout, the start button shown, steering off.
void RestoreHomeScreen(GameMainUI& hub) {
  if (duv::UiComponent* main = hub.gcom_main_ui.get()) {
    main->SetVisible(true);
    if (duv::UiTransition* t = hub.t_main_game.get()) t->PlayReverse();
    main->SetPosition(0, 0);
    main->SetScale(1, 1);
    main->SetAlpha(1);
  }
  if (duv::UiButton* start = hub.btn_game.get()) start->SetVisible(true);
  if (InputManager* steering = InputManager::GetInstance(hub.engine())) steering->isBattle = false;
}

}  // namespace

void GameMainUI::OnSuccessBackHome() {
  duv::Engine& e = engine();
  AdsPangleManager* ads = AdsPangleManager::Instance(engine());

  ClearBoostsAndShrinkArena(*this);
  if (ads) ads->OnGameFinished(std::to_string(playerDatas.player_level));
  DestroyBots(e, enemy_list);
  if (ads) ads->UI_HideBanner();
  playerDatas.player_level += 1;
  e.Get<duv::Preferences>().SetInt(DataInfos::Player_level, playerDatas.player_level);
  RestoreHomeScreen(*this);
  OnRefreshData();
  if (CameraManage* camera = CameraManage::GetInstance(engine())) camera->OnMoveGameToAction();
  if (VibrationManger* sound = VibrationManger::GetInstance(engine())) sound->OnChangeBackMusic(0);
  OnPlayer();
  OnShowMax();
  HideDefeatWindow(*this);
  // The battle's result is written: make it safe before anything else can happen to the save.
  e.Get<duv::Preferences>().Checkpoint();
}

void GameMainUI::OnFailBackHome() {
  duv::Engine& e = engine();
  AdsPangleManager* ads = AdsPangleManager::Instance(engine());

  ClearBoostsAndShrinkArena(*this);
  DestroyBots(e, enemy_list);
  if (ads) ads->UI_HideBanner();
  RestoreHomeScreen(*this);
  OnRefreshData();
  OnPlayer();
  if (CameraManage* camera = CameraManage::GetInstance(engine())) camera->OnMoveGameToAction();
  if (VibrationManger* sound = VibrationManger::GetInstance(engine())) sound->OnChangeBackMusic(0);
  if (ads) ads->OnGameFailed(std::to_string(playerDatas.player_level));
  HideDefeatWindow(*this);
  ShowTeShuUI();
  e.Get<duv::Preferences>().Checkpoint();
}

void GameMainUI::OnShowMax() {
  duv::Engine& e = engine();
  const int level = playerDatas.player_level;
  // Every third level brings one more bot; only then is there something to announce.
  if (level < 3 || level % 3 != 0) {
    if (duv::UiComponent* notice = max_up.get()) notice->SetVisible(false);
    ShowTeShuUI();
    return;
  }
  if (!effect_shengli && !playerDatas.shengli.empty()) {
    if (duv::GameObject* fx = e.Instantiate(playerDatas.shengli)) {
      fx->transform().SetPosition({0, 0.18f, -1.88f});
      effect_shengli = fx;
    }
  }
  if (duv::GameObject* fx = effect_shengli.get()) {
    fx->SetActive(true);
    if (auto* particles = fx->GetComponentInChildren<duv::ParticleSystem>(true)) particles->loop = true;
  }
  duv::UiComponent* notice = max_up.get();
  if (!notice) return;
  if (auto* n2 = notice->GetChild<duv::UiText>("n2"))
    n2->SetText("根据你的实力，我们已经为您开启[size=80][color=#FF0000] " + std::to_string(BotCount(level)) +
                " [/color][/size]人联机，请尽情享受战斗吧");
  notice_call_.Cancel();
  notice_call_ = e.Get<duv::UiRoot>().DelayedCall(1, Guarded([this] {
                                                    if (duv::UiComponent* n = max_up.get())
                                                      n->SetVisible(true);
                                                  }));
}

void GameMainUI::OnShowSceneLock() {
  engine().Get<duv::UiRoot>().DelayedCall(0.5, Guarded([this] {
                                            auto& prefs = engine().Get<duv::Preferences>();
                                            if (prefs.HasKey(kSceneLockKey)) return;
                                            prefs.SetInt(kSceneLockKey, 0);
                                            duv::UiComponent* popup = scene_lock.get();
                                            if (!popup) return;
                                            popup->SetVisible(true);
                                            if (auto* use = popup->GetChild<duv::UiButton>("btn_use"))
                                              use->onClick.Add(Guarded([this] {
                                                if (duv::UiComponent* p = scene_lock.get())
                                                  p->SetVisible(false);
                                                engine().Get<duv::Preferences>().SetInt(
                                                    DataInfos::SceneSelect, kUnlockedArena);
                                                OnScene();
                                              }));
                                          }));
}

}  // namespace game
