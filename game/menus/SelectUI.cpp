// SelectUI: building the shop window, its pages of tops and arenas, and its buy, trial and use handlers.
#include "game/menus/SelectUI.h"

#include <string>

#include "game/ads/AdsPangleManager.h"
#include "game/data/DataEvets.h"
#include "game/data/DataInfos.h"
#include "game/data/InitData.h"
#include "game/data/ItemAssets.h"
#include "game/data/MoneyDataChange.h"
#include "game/menus/MenuHost.h"
#include "platform/core/Engine.h"
#include "platform/events/Events.h"
#include "platform/input/Input.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiController.h"
#include "platform/ui/UiPicture.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiText.h"

namespace game {

namespace {

// The shop pages through every row of its tables, top (or arena) ID = page + 1: start-up has checked that
// the IDs run from 1 without gaps and that the controller "c1" has a page for each.
int TopCount(duv::Engine& engine) {
  return static_cast<int>(InitData::Of(engine).cfg_duvuvebase_list.size());
}
int SceneCount(duv::Engine& engine) {
  return static_cast<int>(InitData::Of(engine).cfg_scenebase_list.size());
}
// The top whose purchase opens the second arena's popup when the shop closes.
constexpr int kSceneLockTopId = 7;

// Sets the owned and the unowned look in full each time, because a virtual list reuses its items
// and a recycled one still carries the look of the row it showed before.
void TintIcon(duv::UiComponent& item, bool owned) {
  auto* icon = item.GetChild<duv::UiLoader>("icon");
  if (icon) icon->SetColor(owned ? duv::UiColor::White() : duv::UiColor::Black());
  // The item's look may carry a lock and a faint copy of the picture over the black one.
  if (auto* lock = item.GetChild("lock")) lock->SetVisible(!owned);
  // The preview copies the icon's URL, so a renderer must set the icon's picture before it calls
  // TintIcon.
  if (auto* preview = item.GetChild<duv::UiLoader>("preview")) {
    preview->SetVisible(!owned && icon);
    if (icon) preview->SetUrl(icon->url());
  }
}

// The use button of what is in use already says so (the package's page "in_use" of its own controller
// "c_use"); a tap on it still does what a use does.
void MarkInUse(duv::UiButton& use, bool inUse) {
  if (duv::UiController* c = use.GetController("c_use")) c->SetSelectedIndex(inUse ? 1 : 0);
}

}  // namespace

void SelectUI::OnInit() {
  duv::UiRoot& ui = root();
  ui.SetContentScaleFactor(1080, 1920, duv::UiScreenMatchMode::MatchWidthOrHeight);
  duv::UiComponent& content = ui.CreateComponent("DuvUve", "SelectUI");
  SetContentPane(content);
  ui.AddChild(*this);
  MakeFullScreen();
  TieSizeToRoot();
  SetSortingOrder(1);

  content.Child<duv::UiButton>("btn_back").onClick.Add([this] { OnBack(); });

  c1 = content.GetController("c1");
  c2 = content.GetController("c2");
  c3 = content.GetController("c3");
  c_star = content.GetController("c_star");
  btn_use = &content.Child<duv::UiButton>("btn_use");
  btn_buy = &content.Child<duv::UiButton>("btn_buy");
  btn_ads = &content.Child<duv::UiButton>("btn_ads");
  txt_gold = &content.Child<duv::UiText>("txt_gold");
  txt_name = &content.Child<duv::UiText>("txt_name");
  bar_zjl = &content.Child<duv::UiProgressBar>("bar_zjl");
  bar_hzl = &content.Child<duv::UiProgressBar>("bar_hzl");
  n51 = &content.Child<duv::UiText>("n51");
  no_buy = &content.Child<duv::UiObject>("no_buy");
  if (!c1 || !c2 || !c3 || !c_star)
    throw duv::UiError("component 'SelectUI' lacks one of the controllers c1, c2, c3 and c_star");

  btn_use->onClick.Add([this] { OnUse(); });
  // The window lives for the run, so the subscription is never removed; the Ref keeps a disposed window
  // (the developer key K disposes the whole root) from being reached.
  duv::Ref<SelectUI> self(this);
  ui.engine().Get<duv::Events>().AddListener(DataEvets::ads_shop_item, this, "AdsFinish", [self] {
    if (SelectUI* w = self.get()) w->AdsFinish();
  });
  btn_ads->onClick.Add([this] { OnTry(); });
  btn_buy->onClick.Add([this] { OnBuy(); });

  btn_right = &content.Child<duv::UiButton>("btn_right");
  btn_left = &content.Child<duv::UiButton>("btn_left");
  list_shop = &content.Child<duv::UiList>("list_shop");
  list_shop->SetVirtual();
  list_shop->itemRenderer = [this](int index, duv::UiComponent& item) { DuvUveListItem(index, item); };
  list_shop->SetNumItems(TopCount(ui.engine()));
  btn_left->onClick.Add([this] { Page(-1, c1->selectedIndex() > 0); });
  btn_right->onClick.Add([this] { Page(+1, c1->selectedIndex() < TopCount(root().engine()) - 1); });

  c1->onChanged.Add([this] { OnSelect(); });

  btn_right2 = &content.Child<duv::UiButton>("btn_right2");
  btn_left2 = &content.Child<duv::UiButton>("btn_left2");
  btn_use2 = &content.Child<duv::UiButton>("btn_use2");
  btn_use2->onClick.Add([this] { OnUseScene(); });
  list_scene = &content.Child<duv::UiList>("list_scene");
  list_scene->SetVirtual();
  list_scene->itemRenderer = [this](int index, duv::UiComponent& item) { SceneListItem(index, item); };
  list_scene->SetNumItems(SceneCount(ui.engine()));
  btn_left2->onClick.Add([this] { Page(-1, c1->selectedIndex() > 0); });
  btn_right2->onClick.Add([this] { Page(+1, c1->selectedIndex() < SceneCount(root().engine()) - 1); });

  c3->onChanged.Add([this] {
    c1->SetSelectedIndex(0);
    OnChangeTuo_Scene();
  });

  // Our kit's buttons carry no controller link, so the package's tab buttons are wired here.
  content.Child<duv::UiButton>("tab_tuo").onClick.Add([this] { c3->SetSelectedIndex(0); });
  content.Child<duv::UiButton>("tab_scene").onClick.Add([this] { c3->SetSelectedIndex(1); });
}

void SelectUI::OnShown() {
  root().engine().log().Info("c1=========" + std::to_string(c1->selectedIndex()) +
                             "   c3==" + std::to_string(c3->selectedIndex()));
  // The gold total and the stored states may have changed while the window was hidden, so each
  // showing reads them again.
  OnSelect();
}

void SelectUI::OnHide() {
  celebration_.Stop();
  const int state = ShopState(kSceneLockTopId);
  root().engine().log().Info(DataInfos::ShopKey(kSceneLockTopId) + "==" + std::to_string(state));
  if (state == 1)
    if (MenuHost* hub = MenuHost::Of(root().engine())) hub->OnShowSceneLock();
}

void SelectUI::OnUpdate() {
  // Developer shortcut: redraw the top icons after editing the store by hand.
  if (root().engine().Get<duv::Input>().keyWentDown("a") && list_shop) list_shop->RefreshVirtualList();
}

// OnBuy stores 1 and AdsFinish stores 2; 0 or less counts as not owned. Code that asks whether a
// top may be used tests for above 0, while code that needs a real purchase compares with exactly
// 1.
int SelectUI::ShopState(int id) const {
  return root().engine().Get<duv::Preferences>().GetInt(DataInfos::ShopKey(id));
}

void SelectUI::MissingRow(const char* table, int id) {
  // The shipped tables hold every row the shop pages through; a gap is reported, not crashed on.
  root().engine().log().Error(std::string("SelectUI: table ") + table + " has no row " + std::to_string(id));
}

void SelectUI::Tip(const char* msg) {
  if (MenuHost* hub = MenuHost::Of(root().engine())) hub->OnSendTips(msg);
}

void SelectUI::OnSelect() {
  duv::Engine& e = root().engine();
  if (c3->selectedIndex() == 0) {
    shopid = c1->selectedIndex() + 1;
    const auto& tops = InitData::Of(e).cfg_duvuvebase_list;
    auto found = tops.find(shopid);
    if (found == tops.end()) return MissingRow("DuvUveBase", shopid);
    const DuvUveBase& row = found->second;
    if (ShopState(shopid) <= 0) {
      e.log().Info("shop id = " + std::to_string(shopid));
      btn_buy->SetTitle(std::to_string(row.Gold));
      c2->SetSelectedIndex(0);
    } else {
      c2->SetSelectedIndex(1);
    }
    MarkInUse(*btn_use, shopid == e.Get<duv::Preferences>().GetInt(DataInfos::DuvUveSelect));
    txt_name->SetText("[color=#" + row.Color + "]" + row.Name + "[/color]");
    c_star->SetSelectedIndex(row.Start);
    bar_zjl->SetValue(row.Star1 * 100 / 5);
    bar_hzl->SetValue(row.Star2 * 100 / 5);
    txt_gold->SetText(std::to_string(MoneyDataChange::OnGetTotalGold(e)));
    list_shop->RefreshVirtualList();
  } else if (c3->selectedIndex() == 1) {
    sceneid = c1->selectedIndex() + 1;
    const auto& arenas = InitData::Of(e).cfg_scenebase_list;
    auto found = arenas.find(sceneid);
    if (found == arenas.end()) return MissingRow("SceneBase", sceneid);
    const SceneBase& row = found->second;
    if (auto* name = contentPane()->GetChild<duv::UiText>("txt_scene_name")) name->SetText(row.Name);
    MarkInUse(*btn_use2, sceneid == e.Get<duv::Preferences>().GetInt(DataInfos::SceneSelect));
    const int m = Max_duvuveLock();
    e.log().Info("解锁到最大陀螺==" + std::to_string(m));
    if (m < row.Lock) {
      btn_use2->SetVisible(false);
      n51->SetText("获取白金陀螺解锁");
    } else {
      btn_use2->SetVisible(true);
      n51->SetText("");
      e.Get<duv::Preferences>().SetInt(DataInfos::SceneKey(sceneid), 1);
    }
    list_scene->RefreshVirtualList();
  }
}

int SelectUI::Max_duvuveLock() {
  int highest = 0;
  for (int id = 1; id <= DataInfos::kLastKeyedId; ++id)
    if (ShopState(id) == 1) highest = id;
  return highest;
}

void SelectUI::OnChangeTuo_Scene() {
  duv::Log& log = root().engine().log();
  log.Info("切换场景====" + std::to_string(c3->selectedIndex()));
  if (c3->selectedIndex() == 1) {
    log.Info("场景=================");
    no_buy->SetVisible(false);
  } else if (c3->selectedIndex() == 0) {
    log.Info("陀螺=================");
    no_buy->SetVisible(true);
  }
  OnSelect();
}

void SelectUI::DuvUveListItem(int index, duv::UiComponent& item) {
  const int id = index + 1;
  if (auto* icon = item.GetChild<duv::UiLoader>("icon")) icon->SetUrl(TopIcon(id));
  TintIcon(item, ShopState(id) > 0);
}

void SelectUI::SceneListItem(int index, duv::UiComponent& item) {
  const int id = index + 1;
  if (auto* icon = item.GetChild<duv::UiLoader>("icon")) icon->SetUrl(ArenaIcon(id));
  TintIcon(item, root().engine().Get<duv::Preferences>().GetInt(DataInfos::SceneKey(id)) > 0);
}

// There is no wrapping at either end: a step that is not allowed leaves c1 alone, so no redraw
// follows.
void SelectUI::Page(int step, bool allowed) {
  if (allowed) c1->SetSelectedIndex(c1->selectedIndex() + step);
}

void SelectUI::OnBuy() {
  duv::Engine& e = root().engine();
  // Tops are bought in order; top 1 is owned from the first run, its predecessor key is never written.
  if (ShopState(shopid - 1) != 1) {
    Tip("请先购买前一个陀螺");
    return;
  }
  const auto& tops = InitData::Of(e).cfg_duvuvebase_list;
  auto found = tops.find(shopid);
  if (found == tops.end()) return MissingRow("DuvUveBase", shopid);
  const int price = found->second.Gold;
  if (MoneyDataChange::OnGetTotalGold(e) < price) {
    Tip("金币不足");
    return;
  }
  e.Get<duv::Preferences>().SetInt(DataInfos::ShopKey(shopid), 1);
  MoneyDataChange::OnGoldChange(e, -price);
  Tip("购买成功");
  if (AdsPangleManager* ads = AdsPangleManager::Instance(root().engine()))
    ads->GameSendTestEvent(DataEvets::shop_buy_ + std::to_string(shopid), "shop");
  OnSelect();
  CelebratePurchase();
}

// Looks only: when the list has no item object at this index, or the item has no icon, it returns
// and the purchase stands. The coins start from the gold icon, or from the total's text if the
// package has no such icon.
void SelectUI::CelebratePurchase() {
  duv::UiComponent* item = list_shop->ItemAt(c1->selectedIndex());
  auto* icon = item ? item->GetChild<duv::UiLoader>("icon") : nullptr;
  if (!icon) return;
  duv::UiObject* gold = contentPane()->GetChild("gold_icon");
  celebration_.PlayPurchase(root(), *icon, gold ? gold : txt_gold.get());
}

void SelectUI::OnTry() {
  // A trial top does not open the next one: only a bought predecessor does.
  if (ShopState(shopid - 1) == 1) {
    if (AdsPangleManager* ads = AdsPangleManager::Instance(root().engine()))
      ads->GameShowReward(DataEvets::ads_shop_item);
  } else {
    Tip("购买前一个陀螺，才能试用");
  }
}

void SelectUI::AdsFinish() {
  root().engine().Get<duv::Preferences>().SetInt(DataInfos::ShopKey(shopid), 2);
  if (AdsPangleManager* ads = AdsPangleManager::Instance(root().engine()))
    ads->GameSendTestEvent(DataEvets::shop_id_ + std::to_string(shopid), "shop");
  OnSelect();
}

void SelectUI::OnUse() {
  root().engine().Get<duv::Preferences>().SetInt(DataInfos::DuvUveSelect, shopid);
  if (MenuHost* hub = MenuHost::Of(root().engine())) hub->OnPlayer();
  Hide();
}

void SelectUI::OnBack() {
  if (MenuHost* hub = MenuHost::Of(root().engine())) hub->OnPlayer();
  Hide();
}

void SelectUI::OnUseScene() {
  duv::Engine& e = root().engine();
  e.log().Info(" 使用场景===" + std::to_string(sceneid));
  e.Get<duv::Preferences>().SetInt(DataInfos::SceneSelect, sceneid);
  if (MenuHost* hub = MenuHost::Of(root().engine())) hub->OnScene();
  Hide();
}

}  // namespace game
