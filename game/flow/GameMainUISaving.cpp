// The notice that progress cannot be saved right now: the store keeps the run's values in memory and writes
// them when the disk takes them again, but a player who quits before then must know.
#include "game/arena/InputManager.h"
#include "game/flow/GameMainUI.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"

namespace game {

void GameMainUI::OnCheckSaving() {
  if (told_unsaved || !engine().Get<duv::Preferences>().HasUnsavedValues()) return;
  // Only on the main screen itself, not over the matchmaking panel or a battle.
  duv::UiComponent* screen = gcom_main_ui.get();
  duv::UiObject* home = screen ? screen->GetChild("main") : nullptr;
  if (!screen || !screen->visible() || !home || !home->visible()) return;
  if (InputManager* input = InputManager::GetInstance(); input && input->isBattle) return;
  told_unsaved = true;
  OnSendTips("进度暂时无法保存");
}

}  // namespace game
