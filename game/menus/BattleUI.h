// The battle HUD: bots still in play and the player's knock-outs, refreshed every frame, and the knock-out
// animation "t0" that the power-up effect plays.
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTransition.h"
#include "platform/ui/UiWindow.h"

namespace game {

// Made by the root into the shared slot on the first battle and reused; shown and hidden with every battle.
class BattleUI : public duv::UiWindow {
 public:
  duv::Ref<duv::UiText> txt_jisha;
  duv::Ref<duv::UiText> txt_duishou;
  // The HUD content's "t0", taken again at every showing; empty until the HUD was first shown.
  duv::Ref<duv::UiTransition> t0;

 protected:
  void OnInit() override;
  void OnShown() override;
  void OnUpdate() override;
};

}  // namespace game
