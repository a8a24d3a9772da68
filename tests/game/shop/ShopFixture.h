// The whole game with the shop at hand: opening it, reading its controllers, items and tip boxes.
#pragma once

#include <string>
#include <vector>

#include "game/data/DataInfos.h"
#include "game/menus/SelectUI.h"
#include "platform/ui/UiPicture.h"
#include "tests/game/support/GameFixture.h"

namespace game::testing {

class ShopFixture : public GameFixture {
 protected:
  // Starts the main scene (first run unless the store was seeded) and opens the shop as its button does.
  void OpenShop() {
    if (!GameMainUI::GetInstance(*engine)) StartMain();
    hub().OnSelectDuvUve();
    Frames(1);
  }
  SelectUI& shop() { return *hub().gcom_selectui; }
  int c1() { return shop().c1->selectedIndex(); }
  int c2() { return shop().c2->selectedIndex(); }
  int c3() { return shop().c3->selectedIndex(); }
  int Star() { return shop().contentPane()->GetController("c_star")->selectedIndex(); }
  double Bar(const char* name) { return shop().contentPane()->Child<duv::UiProgressBar>(name).value(); }

  int TopState(int id) { return prefs().GetInt(std::string(DataInfos::DuvUveShopId_) + std::to_string(id)); }
  void SetTopState(int id, int state) {
    prefs().SetInt(std::string(DataInfos::DuvUveShopId_) + std::to_string(id), state);
  }
  int SceneUnlocked(int id) {
    return prefs().GetInt(std::string(DataInfos::SceneShopid_) + std::to_string(id));
  }
  void SetGold(int gold) { prefs().SetInt(DataInfos::Player_total_gold, gold); }
  int Gold() { return prefs().GetInt(DataInfos::Player_total_gold); }

  // The loader of the item that `list` shows now (the one in step with c1).
  duv::UiLoader* ShownIcon(const char* list) {
    auto& l = shop().contentPane()->Child<duv::UiList>(list);
    duv::UiComponent* item = l.ItemAt(c1());
    return item ? item->GetChild<duv::UiLoader>("icon") : nullptr;
  }

  // Titles of the tip boxes on screen, oldest first.
  std::vector<std::string> Tips() {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < ui().numChildren(); ++i) {
      duv::UiObject& o = ui().GetChildAt(i);
      if (o.name() != "TipBoxUI" || !o.AsComponent()) continue;
      if (auto* t = o.AsComponent()->GetChild<duv::UiText>("title")) out.push_back(t->text());
    }
    return out;
  }
  std::string LastTip() {
    auto tips = Tips();
    return tips.empty() ? std::string() : tips.back();
  }
};

}  // namespace game::testing
