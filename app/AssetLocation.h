// Finds the game's assets for this run (--assets, DUVUVE_ASSETS, beside the program, the installed share
// folder) and makes them every engine's default, so the program runs from any folder.
#pragma once

#include <string>

#include "platform/core/Result.h"

namespace app {

// An error of one line when no asset folder is found.
duv::Result<void> SettleAssetRoot(const std::string& option);

}  // namespace app
