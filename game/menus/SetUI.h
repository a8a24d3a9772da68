// The window SetUI; its content and rules are built by its own files.
#pragma once

#include "platform/ui/UiWindow.h"

namespace game {

class SetUI : public duv::UiWindow {};

}  // namespace game
