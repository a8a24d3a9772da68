// The notice that progress cannot be saved right now: the store keeps the run's values in memory and writes
// them when the disk takes them again, but a player who quits before then must know.
#include "game/arena/InputManager.h"
#include "game/flow/GameMainUI.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiRoot.h"

namespace game {

void GameMainUI::OnCheckSaving() {
  if (told_unsaved || !engine().Get<duv::Preferences>().HasUnsavedValues()) return;
  // Only on the main screen itself, not over the matchmaking panel or a battle.
  duv::UiComponent* screen = gcom_main_ui.get();
  duv::UiObject* home = screen ? screen->GetChild("main") : nullptr;
  if (!screen || !screen->visible() || !home || !home->visible()) return;
  if (InputManager* input = InputManager::GetInstance(engine()); input && input->isBattle) return;
  // Nor under an advertisement, or whatever else covers the screen above the tip box (sorting order 1):
  // the player would never see it.
  auto& ui = engine().Get<duv::UiRoot>();
  for (std::size_t i = 0; i < ui.numChildren(); ++i) {
    const duv::UiObject& other = ui.GetChildAt(i);
    if (other.visible() && other.sortingOrder() > 1 && other.width() >= screen->width() &&
        other.height() >= screen->height())
      return;
  }
  told_unsaved = true;
  OnSendTips("进度暂时无法保存");
}

}  // namespace game
