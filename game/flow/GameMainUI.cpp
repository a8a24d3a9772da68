// GameMainUI: creation, the first-frame build of the main screen, its refresh, the arena, the shop and
// settings windows, tip boxes, the name editor and the per-frame keys.
#include "game/flow/GameMainUI.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "game/ads/AdsPangleManager.h"
#include "game/data/DataEvets.h"
#include "game/data/DataInfos.h"
#include "game/data/InitData.h"
#include "game/data/ItemAssets.h"
#include "game/data/MoneyDataChange.h"
#include "game/data/SavedKeys.h"
#include "game/data/StartupCheck.h"
#include "game/flow/NameRules.h"
#include "game/menus/SelectUI.h"
#include "game/menus/SetUI.h"
#include "game/menus/TipBoxUI.h"
#include "platform/core/Engine.h"
#include "platform/devui/DevUi.h"
#include "platform/events/Events.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiRoot.h"

namespace game {

namespace {

constexpr const char* kPackage = "DuvUve";
constexpr const char* kNamePrompt = "输入名字";  // the stored name of a player who never chose one
constexpr const char* kBlankNameTip = "名字不能为空";
constexpr const char* kUndrawnNameTip = "名字里不能用表情和特殊符号";
constexpr const char* kLongNameTip = "名字已经最长了";

// Nothing but spaces: ASCII white space, the no-break space and the ideographic space of Chinese input.
bool IsBlankName(std::string_view name) {
  // The last two entries take several bytes in UTF-8, so whole prefixes are compared instead of
  // single chars.
  constexpr std::string_view kBlanks[] = {" ", "\t", "\r", "\n", "\v", "\f", "\u00A0", "\u3000"};
  while (!name.empty()) {
    const auto* blank = std::find_if(std::begin(kBlanks), std::end(kBlanks),
                                     [&](std::string_view b) { return name.starts_with(b); });
    if (blank == std::end(kBlanks)) return false;
    // Drops the whole matched character: a space followed by an ideographic space goes in two
    // rounds, 1 byte and then 3. A name that is empty from the start also counts as blank.
    name.remove_prefix(blank->size());
  }
  return true;
}

}  // namespace

// Hands only the base part on, so a clone does not take over the source's widget pointers, windows
// or arena.
GameMainUI::GameMainUI(const GameMainUI& o) : Cloneable(o) {}

GameMainUI::~GameMainUI() = default;

void GameMainUI::OnCreate() {
  engine().instances().Set(*this);
  engine().instances().SetAs<ArenaHost>(*this);
  engine().instances().SetAs<MenuHost>(*this);
  engine().instances().SetAs<ResultHost>(*this);
  CheckDesignerData(engine());
  InitData::OnInitData(engine());
  CheckTableRows(engine());
}

void GameMainUI::OnDestroy() {
  engine().instances().Clear(*this);
  engine().instances().ClearAs<ArenaHost>(*this);
  engine().instances().ClearAs<MenuHost>(*this);
  engine().instances().ClearAs<ResultHost>(*this);
}

void GameMainUI::OnStart() {
  duv::Engine& e = engine();
  auto& prefs = e.Get<duv::Preferences>();
  auto& ui = e.Get<duv::UiRoot>();

  playerDatas = PlayerData::Load(e);
  if (prefs.HasKey(DataInfos::Player_level)) playerDatas.player_level = prefs.GetInt(DataInfos::Player_level);
  e.log().Info("name:PlayerData");

  ui.SetContentScaleFactor(1080, 1920, duv::UiScreenMatchMode::MatchWidthOrHeight);

  ui.AddPackage("UI/DuvUve");
  ui.SetButtonSound("ui://DuvUve/Button");
  ui.SetItemClass<TipBoxUI>("ui://DuvUve/TipBoxUI");

  duv::UiComponent& main = ui.CreateComponent(kPackage, "MainUI");
  gcom_main_ui = &main;
  ui.AddChild(main);
  main.MakeFullScreen();
  main.TieSizeToRoot();
  main.SetSortingOrder(0);
  t_main_game = main.GetTransition("t_game");
  main.SetPosition(0, 0);
  // The shrink into the battle closes on the middle of the screen rather than its corner.
  main.SetPivot(0.5f, 0.5f);

  btn_game = &main.Child<duv::UiButton>("btn_game");
  btn_set = &main.Child<duv::UiButton>("btn_set");
  btn_select = &main.Child<duv::UiButton>("btn_select");
  txt_name = &main.Child<duv::UiText>("txt_name");
  txt_level = &main.Child<duv::UiText>("txt_level");
  txt_dengji = &main.Child<duv::UiText>("txt_dengji");
  txt_gold = &main.Child<duv::UiText>("txt_gold");
  battle_panel = &main.Child<duv::UiComponent>("battle");
  name_panel = &main.Child<duv::UiComponent>("name_panel");
  teshu_ui = &main.Child<duv::UiComponent>("teshu_ui");
  _btn_use = &teshu_ui->Child<duv::UiButton>("btn_use");
  _btn_ads = &teshu_ui->Child<duv::UiButton>("btn_ads");
  _btn_not = &teshu_ui->Child<duv::UiButton>("btn_not");
  scene_lock = &main.Child<duv::UiComponent>("scene_lock");
  Startui = &main.Child<duv::UiComponent>("Startui");
  max_up = &main.Child<duv::UiComponent>("max_up");

  main.Child<duv::UiButton>("btn_ll").onClick.Add(Guarded([this] { ShowTeShuUIiOS(1); }));
  main.Child<duv::UiButton>("btn_ht").onClick.Add(Guarded([this] { ShowTeShuUIiOS(2); }));
  main.Child<duv::UiButton>("btn_bd").onClick.Add(Guarded([this] { ShowTeShuUIiOS(3); }));
  if (duv::UiObject* red = main.GetChild("btn_red")) red->SetVisible(false);
  WireNameEditor();
  auto& events = e.Get<duv::Events>();
  events.AddListener(DataEvets::ads_change_name, this, "OnChangeName", Guarded([this] { OnChangeName(); }));
  btn_game->onClick.Add(Guarded([this] { OnEnterGame(); }));
  btn_select->onClick.Add(Guarded([this] { OnSelectDuvUve(); }));
  btn_set->onClick.Add(Guarded([this] { OnSet(); }));

  main.SetVisible(true);
  OnRefreshData();
  OnScene();

  events.AddListener(DataEvets::skill_hzl_get, this, "OnFinishhzl", Guarded([this] { OnFinishhzl(); }));
  events.AddListener(DataEvets::skill_zjl_get, this, "OnFinishZJL", Guarded([this] { OnFinishZJL(); }));
  events.AddListener(DataEvets::skill_tj_get, this, "OnFinishtj", Guarded([this] { OnFinishtj(); }));

  if (!prefs.HasKey(GameKeys::OpenStartUI)) {
    Startui->SetVisible(true);
    Startui->Child<duv::UiButton>("btn_fire").onClick.Add(Guarded([this] {
      if (Startui) Startui->SetVisible(false);
      engine().Get<duv::Preferences>().SetInt(GameKeys::OpenStartUI, 1);
    }));
  }

  if (duv::UiObject* teshubtn = main.GetChild("teshubtn")) teshubtn->SetVisible(false);
}

void GameMainUI::WireNameEditor() {
  duv::UiComponent& main = *gcom_main_ui;
  main.Child<duv::UiButton>("btn_name").onClick.Add(Guarded([this] {
    engine().log().Info("修改名字");
    if (!name_panel) return;
    // The editor starts from the current name; a player who never chose one sees the field's prompt.
    const std::string current = engine().Get<duv::Preferences>().GetString(DataInfos::Player_Name);
    name_panel->Child<duv::UiText>("txt_name").SetText(current == kNamePrompt ? std::string() : current);
    ShowNameNote(nullptr);
    // The limit as the main screen's name line sets it: 12 characters, fewer of the wide ones.
    if (auto* limit = name_panel->GetChild<duv::UiText>("txt_limit"); limit && txt_name) {
      const int wide = NameRules(engine().Get<duv::UiRoot>().fonts(), *txt_name).WideCharsThatFit();
      limit->SetText("最多" + std::to_string(kNameMaxChars) + "个字" +
                     (wide < kNameMaxChars ? "（汉字" + std::to_string(wide) + "个）" : std::string()));
    }
    name_panel->SetVisible(true);
  }));
  // A name takes what the main screen's line can show whole: typing stops at its width or 12 characters,
  // and characters its font lacks (emoji) are refused with a note rather than shown as a replacement.
  auto& input = name_panel->Child<duv::UiInputText>("txt_name");
  input.SetTypingFilter([self = duv::Ref<GameMainUI>(this)](std::string_view text, char32_t next) {
    if (!self || !self->txt_name) return duv::UiTyping::Take;
    return NameRules(self->engine().Get<duv::UiRoot>().fonts(), *self->txt_name).Next(text, next);
  });
  input.onTyped.Add([self = duv::Ref<GameMainUI>(this)](int skipped, bool stopped) {
    if (self) self->ShowNameNote(skipped > 0 ? kUndrawnNameTip : stopped ? kLongNameTip : nullptr);
  });
  name_panel->Child<duv::UiButton>("btn_back").onClick.Add(Guarded([this] {
    if (name_panel) name_panel->SetVisible(false);
  }));
  name_panel->Child<duv::UiButton>("btn_sure").onClick.Add(Guarded([this] { OnConfirmName(); }));
}

std::string GameMainUI::DrawableName(const std::string& name) {
  return txt_name ? NameRules(engine().Get<duv::UiRoot>().fonts(), *txt_name).Drawable(name) : name;
}

void GameMainUI::ShowPlayerName(const std::string& name) {
  if (txt_name) txt_name->SetPlainText(DrawableName(name));
}

void GameMainUI::ShowNameNote(const char* note) {
  // Said under the field it is about; an editor without the line says it in a tip box.
  duv::UiText* line = name_panel ? name_panel->GetChild<duv::UiText>("txt_error") : nullptr;
  if (!line) {
    if (note) OnSendTips(note);
    return;
  }
  if (note) line->SetText(note);
  line->SetVisible(note != nullptr);
}

void GameMainUI::OnConfirmName() {
  auto& prefs = engine().Get<duv::Preferences>();
  if (!prefs.HasKey(GameKeys::dataChangeName)) prefs.SetInt(GameKeys::dataChangeName, 0);
  if (!name_panel) return;
  const std::string typed = name_panel->Child<duv::UiText>("txt_name").text();
  // A blank name would leave the player nameless on the main screen and over the top: the editor stays
  // open, and neither the free rename nor a video is spent on it.
  if (IsBlankName(typed)) {
    ShowNameNote(kBlankNameTip);
    return;
  }
  ShowNameNote(nullptr);
  name_panel->SetVisible(false);
  if (typed == prefs.GetString(DataInfos::Player_Name)) return;
  ShowPlayerName(typed);
  prefs.SetString(DataInfos::Player_Name, typed);
  OnPlayer();
  if (prefs.GetInt(GameKeys::dataChangeName) >= 2) {
    if (AdsPangleManager* ads = AdsPangleManager::Instance(engine())) {
      ads->GameShowReward(DataEvets::ads_change_name);
      ads->GameSendTestEvent(DataEvets::ads_change_name, "scene");
    }
  }
  prefs.SetInt(GameKeys::dataChangeName, 2);
}

void GameMainUI::OnRefreshData() {
  duv::Engine& e = engine();
  auto& prefs = e.Get<duv::Preferences>();
  if (txt_gold) txt_gold->SetText(std::to_string(MoneyDataChange::OnGetTotalGold(e)));
  if (txt_level)
    txt_level->SetText(std::to_string(playerDatas.player_level - 1) + "s" +
                       std::to_string(prefs.GetInt(DataInfos::Player_Fail_number)) + "b");
  ShowPlayerName(prefs.GetString(DataInfos::Player_Name));
  if (txt_dengji) txt_dengji->SetText("Level：" + std::to_string(playerDatas.player_level));

  // A top lent for a trial is only lent until the main screen next refreshes.
  if (prefs.GetInt(DataInfos::ShopKey(prefs.GetInt(DataInfos::DuvUveSelect))) == 2) {
    prefs.SetInt(DataInfos::ShopKey(prefs.GetInt(DataInfos::DuvUveSelect)), 0);
    prefs.SetInt(DataInfos::DuvUveSelect, 1);
  }
  for (int id = 1; id <= DataInfos::kLastKeyedId; ++id)
    if (prefs.GetInt(DataInfos::ShopKey(id)) == 2) prefs.SetInt(DataInfos::ShopKey(id), 0);
}

// Updates the gold label alone; a full OnRefreshData would also end a running trial.
void GameMainUI::ChangeGold() {
  if (txt_gold) txt_gold->SetText(std::to_string(MoneyDataChange::OnGetTotalGold(engine())));
}

void GameMainUI::OnScene() {
  duv::Engine& e = engine();
  if (duv::GameObject* old = play_scene.get()) e.Destroy(*old);
  play_scene.Reset();
  const int sceneId = e.Get<duv::Preferences>().GetInt(DataInfos::SceneSelect);
  e.log().Info("=============sceneid==" + std::to_string(sceneId));
  play_scene = e.Instantiate(ArenaTemplate(sceneId));
  OnPlayer();
}

void GameMainUI::OnSelectDuvUve() {
  // Created on the first press and reused afterwards, so later presses only show the same window;
  // OnSet does likewise.
  if (!gcom_selectui) gcom_selectui = &engine().Get<duv::UiRoot>().Create<SelectUI>();
  gcom_selectui->Show();
}

void GameMainUI::OnSet() {
  if (!gcom_setui) gcom_setui = &engine().Get<duv::UiRoot>().Create<SetUI>();
  gcom_setui->Show();
}

// Each call makes a box of its own, so several tips can exist at once.
void GameMainUI::OnSendTips(const std::string& msg) {
  auto& ui = engine().Get<duv::UiRoot>();
  duv::UiComponent& tip = ui.CreateComponent(kPackage, "TipBoxUI");
  // One above the main screen's order of 0, so the tip is drawn over it.
  tip.SetSortingOrder(1);
  ui.AddChild(tip);
  if (auto* title = tip.GetChild<duv::UiText>("title")) title->SetText(msg);
}

// OnConfirmName has stored and shown the name before it requests the video, so this event leaves
// nothing to apply.
void GameMainUI::OnChangeName() {}

void GameMainUI::OnUpdate() {
  duv::Engine& e = engine();
  const auto& input = e.Get<duv::Input>();
  // Free gold is a testers' shortcut: it exists only in developer runs, like the rest of their tools.
  if (input.keyWentDown("g") && e.Find<duv::DevUi>()) {
    // Goes through the ledger, which saturates at the int32 limit, so repeated presses cannot
    // overflow the total.
    MoneyDataChange::OnGoldChange(e, 5000);
    ChangeGold();
  }
  // A press anywhere closes max_up, not just one on the panel itself.
  if (input.pointerWentDown() && max_up && max_up->visible()) max_up->SetVisible(false);
  OnCheckSaving();
}

}  // namespace game
