// GameMainUI: building the player's top, the battle entry, the matchmaking routine that brings the bots in
// one by one, the shrink of the main screen that hands over to the arena camera, and the power-up effect.
#include <string>
#include <vector>

#include "game/ads/AdsPangleManager.h"
#include "game/arena/CameraManage.h"
#include "game/arena/MoveEnemy.h"
#include "game/arena/PlayerCollerTag.h"
#include "game/arena/TestSize.h"
#include "game/data/DataInfos.h"
#include "game/data/InitData.h"
#include "game/data/ItemAssets.h"
#include "game/data/SavedKeys.h"
#include "game/flow/GameMainUI.h"
#include "game/flow/NameRules.h"
#include "game/menus/BattleUI.h"
#include "game/menus/VibrationManger.h"
#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UiMarkup.h"
#include "platform/ui/UiPicture.h"
#include "platform/ui/UiRoot.h"

namespace game {

namespace {

constexpr const char* kHeadBarDefaultTitle = "输入名字";  // the head bar's own title: the top carries no name
constexpr float kPlayerMenuScale = 3.0f;
constexpr float kPlayerBattleScale = 1.5f;
constexpr float kPlayerSkillScale = 2.5f;
constexpr float kBotScaleFactor = 1.5f;
constexpr float kLargeArenaScale = 2.5f;
constexpr int kBotTemplateCount = 5;
// Screen pixels a head bar's pixel may cover at most. The home top stands large and close to the camera,
// where an uncapped name would span the screen: there its 44-pixel text stays under 48 pixels. In battle
// the names keep the size the battle camera gives them, and only a close-up (the victory zoom, a bot next
// to the camera in its flight) is held to a plate.
constexpr float kHomePlateScale = 1.09f;
constexpr float kBattlePlateScale = 1.4f;

// The parts every top in the arena gets on top of its model: a body that cannot tip over sideways and the
// small sphere it collides with. The top templates carry neither.
void AddTopBody(duv::GameObject& top) {
  auto& body = top.AddComponent<duv::RigidBody>();
  body.SetFreezeRotation(true, false, true);
  duv::SphereColliderDef collider;
  collider.center = {0, 0.1f, 0};
  collider.radius = 0.1f;
  top.AddComponent<duv::SphereCollider>(collider);
}

// A trail effect as a child of `top`, at the foot of the model. Nothing when the template is missing.
duv::GameObject* AddTrail(duv::Engine& engine, duv::GameObject& top, const std::string& templatePath) {
  if (templatePath.empty()) return nullptr;
  duv::GameObject* trail = engine.Instantiate(templatePath);
  if (!trail) return nullptr;
  trail->SetParent(&top, true);
  trail->transform().SetLocalPosition({0, 0.047f, 0});
  return trail;
}

// The head bar on the top's child "HeadBar": the component "HeadBar" drawn in the world above the top.
duv::UiPanel3D& AddHeadBar(duv::GameObject& headBar, float tiltX, float maxScreenScale) {
  headBar.transform().SetLocalPosition({0, 0.15f, 0});
  headBar.transform().SetLocalEulerAngles({tiltX, 0, 0});
  duv::UiPanel3DDef def;
  def.packageName = "DuvUve";
  def.componentName = "HeadBar";
  def.displayScale = {0.0016f, 0.0016f};
  def.worldSpace = true;
  // Names stay upright over spinning tops, and crowded ones give way to the nearest.
  def.faceCamera = true;
  def.maxScreenScale = maxScreenScale;
  return headBar.AddComponent<duv::UiPanel3D>(def);
}

duv::UiText* HeadBarTitle(const duv::UiPanel3D& panel) {
  return panel.ui() ? panel.ui()->GetChild<duv::UiText>("title") : nullptr;
}

void SetPanelText(const duv::Ref<duv::UiComponent>& panel, const char* child, const std::string& text) {
  if (!panel) return;
  if (auto* t = panel->GetChild<duv::UiText>(child)) t->SetText(text);
}

std::string MatchCount(int joined, int count) {
  return "正在匹配" + std::to_string(joined) + "/" + std::to_string(count);
}

}  // namespace

void GameMainUI::OnPlayer() {
  duv::Engine& e = engine();
  auto& prefs = e.Get<duv::Preferences>();
  const int id = prefs.GetInt(DataInfos::DuvUveSelect);

  ChangeGold();
  if (gcom_main_ui)
    if (auto* icon = gcom_main_ui->GetChild<duv::UiLoader>("tu_icon")) icon->SetUrl(TopIcon(id));
  OnDuvUveInfo(id);

  if (duv::GameObject* old = player.get()) e.Destroy(*old);
  player.Reset();
  panelPlayerName.Reset();
  duv::GameObject* top = e.Instantiate(TopTemplate(id));
  if (!top) return;
  player = top;
  top->transform().SetLocalPosition({0, 1, -1.4f});

  duv::GameObject& headBar = e.CreateObject("HeadBar", top);
  AddTopBody(*top);
  top->transform().SetLocalScale(duv::Vec3::One() * kPlayerMenuScale);
  top->AddComponent<PlayerCollerTag>();
  top->SetTag("Player");
  top->GetComponent<duv::RigidBody>()->FreezeAllRotation();

  if (duv::GameObject* trail = AddTrail(e, *top, playerDatas.wofang_tuowei))
    trail->transform().SetLocalScale(trail->transform().localScale() * 2.0f);

  duv::UiPanel3D& panel = AddHeadBar(headBar, 0, kHomePlateScale);
  panelPlayerName = &panel;
  if (duv::UiText* title = HeadBarTitle(panel)) {
    // A player who never chose a name still has the prompt stored as their name; it is no name to wear.
    if (title->text() == kHeadBarDefaultTitle ||
        prefs.GetString(DataInfos::Player_Name) == kHeadBarDefaultTitle) {
      title->SetText("");
    } else {
      const auto& tops = InitData::Of(engine()).cfg_duvuvebase_list;
      auto row = tops.find(id);
      const std::string color = row != tops.end() ? row->second.Color : "FFFFFF";
      // The name is the player's own text: escaped, so that brackets in it show as typed.
      // Only what the plate's font draws: a name kept from before the rules shows no replacement glyph.
      const std::string name =
          NameRules(e.Get<duv::UiRoot>().fonts(), *title).Drawable(prefs.GetString(DataInfos::Player_Name));
      title->SetText("[color=#" + color + "]" + duv::EscapeMarkup(name) + "[/color]");
    }
  }

  OnAddEffect();
}

void GameMainUI::OnDuvUveInfo(int level) {
  const auto& tops = InitData::Of(engine()).cfg_duvuvebase_list;
  auto row = tops.find(level);
  if (row == tops.end()) return;
  auto& prefs = engine().Get<duv::Preferences>();
  prefs.SetFloat(GameKeys::player_enemy_li, row->second.PlayerForce);
  prefs.SetFloat(GameKeys::enemy_player_li, row->second.EnemyForce);
}

void GameMainUI::OnResetData() {
  auto& prefs = engine().Get<duv::Preferences>();
  WriteDefaultIfAbsent(prefs, GameKeys::player_enemy_li);
  WriteDefaultIfAbsent(prefs, GameKeys::enemy_player_li);
  player_attack = 0;
  player_houzuili = 0;
}

void GameMainUI::OnEnterGame() {
  duv::Engine& e = engine();
  auto& prefs = e.Get<duv::Preferences>();
  e.time().SetTimeScale(1);

  // A notice still waiting for its delayed showing would otherwise pop up over the matchmaking.
  notice_call_.Cancel();
  if (max_up) max_up->SetVisible(false);
  if (duv::GameObject* fx = effect_shengli.get()) fx->SetActive(false);
  battle_won = false;
  ++battle_round;

  OnResetData();
  if (VibrationManger* sound = VibrationManger::GetInstance(engine())) sound->OnChangeBackMusic(1);
  // The field shows the stored name without what its font cannot draw; that alone is no new name.
  if (txt_name && txt_name->text() != DrawableName(prefs.GetString(DataInfos::Player_Name)))
    prefs.SetString(DataInfos::Player_Name, txt_name->text());
  OnPlayer();

  fire_enemy_number = 0;
  if (btn_game) btn_game->SetVisible(false);
  if (gcom_main_ui) {
    if (duv::UiObject* home = gcom_main_ui->GetChild("main")) home->SetVisible(false);
    if (duv::UiObject* panel = gcom_main_ui->GetChild("battle")) panel->SetVisible(true);
  }

  e.Get<duv::Routines>().Start(*this, OnGameReset());

  PlacePlayerForBattle();
  OnPlayerEffect(false);
}

void GameMainUI::PlacePlayerForBattle() {
  duv::GameObject* top = player.get();
  if (!top) return;
  top->transform().SetLocalPosition({0, 1, 0});
  top->transform().SetLocalScale(duv::Vec3::One() * (isSkill_tj ? kPlayerSkillScale : kPlayerBattleScale));
}

void GameMainUI::RaiseHeadBarForFight() {
  duv::UiPanel3D* panel = panelPlayerName.get();
  if (!panel) return;
  duv::Transform& bar = panel->transform();
  bar.SetLocalEulerAngles({90, 0, 0});
  bar.SetPosition(bar.position() + duv::Vec3{0, 0.15f, 0});
  panel->SetMaxScreenScale(kBattlePlateScale);
}

int GameMainUI::BotCount(int level) {
  return level > 53 ? 20 : level / 3 + 2;
}

duv::Routine GameMainUI::OnGameReset() {
  duv::Engine& e = engine();
  // A tap in the very frame the arena was made (a script's or the built-in player's click lands between
  // frames) comes before the arena has taken its points: every bot would spawn on the player's head. The
  // battle waits for them, a frame at most, and before the arena is enlarged, which they must not see.
  for (TestSize* size = TestSize::GetInstance(e); size && !size->collected(); size = TestSize::GetInstance(e))
    co_await duv::NextFrame{};
  std::vector<duv::Vec3> points;
  if (TestSize* size = TestSize::GetInstance(e)) points = size->list_vec;
  const int level = playerDatas.player_level;
  const int count = BotCount(level);
  if (count > 3)
    if (duv::GameObject* arena = play_scene.get())
      arena->transform().SetLocalScale(duv::Vec3::One() * kLargeArenaScale);
  SetPanelText(battle_panel, "txt_pipei", MatchCount(0, count));
  int i = 0;

  while (i < count) {
    co_await duv::WaitSeconds{0.5};
    const int topId = e.random().Range(1, kBotTemplateCount + 1);
    duv::GameObject* bot = e.Instantiate(TopTemplate(topId));
    if (!bot) {
      ++i;  // a missing model must not stall the matchmaking
      continue;
    }
    duv::Vec3 spawn{};
    if (!points.empty())
      spawn = points[static_cast<std::size_t>(e.random().Range(0, static_cast<int>(points.size())))];
    bot->transform().SetPosition(spawn + duv::Vec3{0, 1, 0});
    bot->SetTag("enemy");
    bot->AddComponent<MoveEnemy>();

    duv::GameObject& headBar = e.CreateObject("HeadBar", bot);
    AddTopBody(*bot);
    AddTrail(e, *bot, playerDatas.difang_tuowei);
    duv::UiPanel3D& panel = AddHeadBar(headBar, 100, kBattlePlateScale);

    if (duv::UiText* title = HeadBarTitle(panel)) {
      const auto& names = InitData::Of(e).cfg_nameBase_list;
      // The last two rows are never drawn: the upper bound is exclusive and one short of the row count.
      const int nameId = e.random().Range(1, static_cast<int>(names.size()) - 1);
      auto row = names.find(nameId);
      const std::string name = row != names.end() ? row->second.Name_zh : std::string();
      title->SetText(duv::EscapeMarkup(name));
      SetPanelText(battle_panel, "txt_pipei", MatchCount(i + 1, count));
      SetPanelText(battle_panel, "txt_jiaru",
                   "[color=#CCFF00]" + duv::EscapeMarkup(name) + "[/color] 加入战斗");
    }

    bot->transform().SetLocalScale(bot->transform().localScale() * kBotScaleFactor);
    enemy_list.emplace_back(bot);
    ++i;
  }

  enemy_total_number = static_cast<int>(enemy_list.size());
  SetPanelText(battle_panel, "txt_jiaru", "开始战斗");
  co_await duv::WaitSeconds{1};
  if (duv::UiTransition* t = t_main_game.get())
    t->Play(Guarded([this] { StartShrink(); }));
  else
    StartShrink();
}

void GameMainUI::StartShrink() {
  auto& ui = engine().Get<duv::UiRoot>();
  ui.TweenValue({1, 1}, {0, 0}, 0.4)
      .OnUpdate([main = gcom_main_ui](duv::Vec2 v) {
        // Scale alone: "t_game" has taken the header and the buttons away, so what shrinks is the matchmaking
        // sheet, opaque, as one piece. Faded, its overlapping parts would show through one another.
        if (main) main->SetScale(v.x, v.y);
      })
      .OnComplete(Guarded([this] {
        duv::Engine& e = engine();
        auto& prefs = e.Get<duv::Preferences>();
        if (gcom_main_ui) gcom_main_ui->SetVisible(false);
        e.log().Info("开始游戏==");
        if (CameraManage* camera = CameraManage::GetInstance(engine())) camera->OnMoveActionToGame();
        ShowPlayerName(prefs.GetString(DataInfos::Player_Name));
        AdsPangleManager* ads = AdsPangleManager::Instance(engine());
        if (ads) ads->OnGameStarted(std::to_string(playerDatas.player_level));
        RaiseHeadBarForFight();
        if (gcom_main_ui) {
          if (duv::UiObject* home = gcom_main_ui->GetChild("main")) home->SetVisible(true);
          if (duv::UiObject* panel = gcom_main_ui->GetChild("battle")) panel->SetVisible(false);
        }
        if (ads) ads->UI_ShowBanner();
      }));
}

void GameMainUI::OnPlayerEffect(bool isplayer) {
  duv::Engine& e = engine();
  duv::GameObject* top = player.get();
  // An effect on a top that was replaced this frame is already on its way out with that top.
  if ((!efffects || efffects->isDestroying()) && top) {
    if (duv::GameObject* fx = e.Instantiate("Effect/shengji_li")) {
      efffects = fx;
      fx->SetParent(top, true);
      fx->transform().SetLocalPosition({0, 0, 0});
      fx->SetActive(false);
    }
  }
  if (!isplayer) return;
  if (duv::GameObject* fx = efffects.get(); fx && !fx->isDestroying()) {
    if (!fx->activeSelf()) fx->SetActive(true);
    if (auto* particles = fx->GetComponentInChildren<duv::ParticleSystem>(true)) particles->Play();
  }
  if (BattleUI* hud = gcom_battleui.get())
    if (duv::UiTransition* t0 = hud->t0.get()) t0->Play();
}

}  // namespace game
