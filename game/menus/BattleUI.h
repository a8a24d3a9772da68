// The window BattleUI; its content and rules are built by its own files.
#pragma once

#include "platform/ui/UiWindow.h"

namespace game {

class BattleUI : public duv::UiWindow {};

}  // namespace game
