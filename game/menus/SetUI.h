// The settings window: a sound toggle and a vibration toggle, each stored as a switch; sound applies at once.
#pragma once

#include "platform/ui/UiWindow.h"

namespace game {

// Made by the root (UiRoot::Create<SetUI>()) into the shared slot and reused for the run. The toggles are
// check buttons: a click flips the selected state first, and selected means off.
class SetUI : public duv::UiWindow {
 protected:
  void OnInit() override;
  void OnShown() override;

 private:
  void OnSoundToggle();
  void OnVibrationToggle();
};

}  // namespace game
