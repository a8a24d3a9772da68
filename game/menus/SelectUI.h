// The window SelectUI; its content and rules are built by its own files.
#pragma once

#include "platform/ui/UiWindow.h"

namespace game {

class SelectUI : public duv::UiWindow {};

}  // namespace game
