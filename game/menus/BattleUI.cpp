#include "game/menus/BattleUI.h"

#include <string>

#include "game/menus/MenuHost.h"
#include "platform/ui/UiRoot.h"

namespace game {

void BattleUI::OnInit() {
  duv::UiRoot& ui = root();
  ui.SetContentScaleFactor(1080, 1920, duv::UiScreenMatchMode::MatchWidthOrHeight);
  SetContentPane(ui.CreateComponent("DuvUve", "BattleUI"));
  MakeFullScreen();
  TieSizeToRoot();
  SetSortingOrder(1);
  txt_jisha = &Child<duv::UiText>("txt_jisha");
  txt_duishou = &Child<duv::UiText>("txt_duishou");
}

void BattleUI::OnShown() {
  if (duv::UiComponent* content = contentPane()) t0 = content->GetTransition("t0");
  // Hidden again at each showing, so nothing left visible by the last battle carries over.
  if (duv::UiObject* n5 = GetChild("n5")) n5->SetVisible(false);
}

void BattleUI::OnUpdate() {
  const MenuHost* hub = MenuHost::Of(root().engine());
  if (!hub) return;
  if (txt_duishou) txt_duishou->SetText("敌人：" + std::to_string(hub->BotsInPlay()));
  if (txt_jisha) txt_jisha->SetText("击杀：" + std::to_string(hub->Knockouts()));
}

}  // namespace game
