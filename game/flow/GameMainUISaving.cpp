// The notices about the save, on the main screen: that the start found the save damaged (told once, in
// the game's words for what the store could keep), and that progress cannot be saved right now (the store
// keeps the run's values in memory and writes them when the disk takes them again, but a player who quits
// before then must know).
#include "game/arena/InputManager.h"
#include "game/flow/GameMainUI.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiRoot.h"

namespace game {

namespace {

// What the player reads about a save the start found damaged; nothing when it read as it was left.
const char* RecoveryTip(duv::SaveRecovery recovery) {
  switch (recovery) {
    case duv::SaveRecovery::FromBackup:
      return "存档已从备份恢复";
    case duv::SaveRecovery::Partly:
      return "存档损坏，已找回部分进度";
    case duv::SaveRecovery::Afresh:
      return "存档损坏，已重新开始";
    case duv::SaveRecovery::None:
      break;
  }
  return nullptr;
}

}  // namespace

// Only on the main screen itself, not over the matchmaking panel or a battle, nor under an advertisement
// or whatever else covers the screen above the tip box (sorting order 1): the player would never see it.
bool GameMainUI::OnMainScreenForNotice() {
  duv::UiComponent* screen = gcom_main_ui.get();
  duv::UiObject* home = screen ? screen->GetChild("main") : nullptr;
  if (!screen || !screen->visible() || !home || !home->visible()) return false;
  if (InputManager* input = InputManager::GetInstance(engine()); input && input->isBattle) return false;
  auto& ui = engine().Get<duv::UiRoot>();
  for (std::size_t i = 0; i < ui.numChildren(); ++i) {
    const duv::UiObject& other = ui.GetChildAt(i);
    if (other.visible() && other.sortingOrder() > 1 && other.width() >= screen->width() &&
        other.height() >= screen->height())
      return false;
  }
  return true;
}

void GameMainUI::OnCheckSaving() {
  auto& prefs = engine().Get<duv::Preferences>();
  const char* recovered = told_recovery ? nullptr : RecoveryTip(prefs.recovery());
  const bool unsaved = !told_unsaved && prefs.HasUnsavedValues();
  if ((!recovered && !unsaved) || !OnMainScreenForNotice()) return;
  // One tip box at a time: the damaged save first, the refusing disk at the next frame it can show.
  if (recovered) {
    told_recovery = true;
    OnSendTips(recovered);
    return;
  }
  told_unsaved = true;
  OnSendTips("进度暂时无法保存");
}

}  // namespace game
