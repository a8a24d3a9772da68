// Finds the game's assets for this run (--assets, DUVUVE_ASSETS, beside the program, the installed share
// folder) and makes them every engine's default, so the program runs from any folder.
#pragma once

#include <string>

namespace app {

// False, with one line in *error, when no asset folder is found.
bool SettleAssetRoot(const std::string& option, std::string* error);

}  // namespace app
