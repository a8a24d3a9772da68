// The tip box: a short message in the middle of the screen that plays "t_noads" once and then removes itself.
#pragma once

#include "platform/ui/UiComponent.h"

namespace game {

// Registered by the main screen as the class of "ui://DuvUve/TipBoxUI", so every tip box the package builds
// is one of these. The message goes into its child "title" right after it is built.
class TipBoxUI : public duv::UiComponent {
 public:
  void ConstructFromPackage(const duv::UiComponentDef& def) override;
};

}  // namespace game
