// The top and arena shop: pages through the tops and the arenas, buys, lends for a trial and selects them.
#pragma once

#include <cstdint>

#include "game/menus/Celebration.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiController.h"
#include "platform/ui/UiList.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiWindow.h"

namespace game {

// Made once by the main screen into GameMainUI::gcom_selectui and kept (owned by the UI root) for the run;
// built on its first showing. Both lists page with the one controller c1, which the package keeps in step
// with the item each list shows.
class SelectUI : public duv::UiWindow {
 public:
  // ---- Fields, in the design's order; all observe parts of the content, which the root owns ----
  duv::Ref<duv::UiList> list_shop;
  duv::Ref<duv::UiList> list_scene;
  duv::Ref<duv::UiController> c1;  // index of the shown item of the open tab, from 0
  duv::Ref<duv::UiController> c2;  // shown top: page 0 not usable, page 1 usable
  duv::Ref<duv::UiButton> btn_right;
  duv::Ref<duv::UiButton> btn_left;
  duv::Ref<duv::UiButton> btn_use;
  duv::Ref<duv::UiButton> btn_buy;
  duv::Ref<duv::UiButton> btn_ads;
  duv::Ref<duv::UiButton> btn_right2;
  duv::Ref<duv::UiButton> btn_left2;
  duv::Ref<duv::UiButton> btn_use2;
  int32_t shopid = 0;   // ID of the shown top; 0 until OnSelect first runs on the tops tab
  int32_t sceneid = 0;  // ID of the shown arena; 0 until OnSelect first runs on the arenas tab
  duv::Ref<duv::UiText> txt_gold;
  duv::Ref<duv::UiController> c3;  // the tab: 0 tops, 1 arenas

  // Shows the item of the open tab at index c1.
  void OnSelect();
  // Adapts the window to the open tab, then OnSelect.
  void OnChangeTuo_Scene();
  // The highest top ID whose state is exactly 1 (bought); trial tops do not count. 0 when none.
  int Max_duvuveLock();
  // Listener of "ads_shop_item": lends the shown top for a trial.
  void AdsFinish();
  // The purchase's celebration while it plays (looks only).
  const Celebration& celebration() const { return celebration_; }
  // Item renderers of list_shop and list_scene; `index` from 0.
  void DuvUveListItem(int index, duv::UiComponent& item);
  void SceneListItem(int index, duv::UiComponent& item);

 protected:
  void OnInit() override;
  void OnShown() override;
  void OnHide() override;
  void OnUpdate() override;

 private:
  void OnBack();
  void OnUse();
  void OnBuy();
  void OnTry();
  void OnUseScene();
  // Moves c1 by `step` when `allowed` holds for the current index.
  void Page(int step, bool allowed);
  int ShopState(int id) const;
  void Tip(const char* msg);
  void MissingRow(const char* table, int id);
  void CelebratePurchase();

  duv::Ref<duv::UiController> c_star;
  duv::Ref<duv::UiText> txt_name;
  duv::Ref<duv::UiProgressBar> bar_zjl;
  duv::Ref<duv::UiProgressBar> bar_hzl;
  duv::Ref<duv::UiText> n51;
  duv::Ref<duv::UiObject> no_buy;
  Celebration celebration_;
};

}  // namespace game
