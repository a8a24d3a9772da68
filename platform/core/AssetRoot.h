// Where the game's text assets live: found once at start-up (an override, beside the executable, or the
// installed share folder) and then the default of every engine the process makes.
#pragma once

#include <string>
#include <vector>

namespace duv {

// The places looked at, in order, and the reason the search gave up (empty when one was found).
struct AssetRootSearch {
  std::string root;                // the folder found, or ""
  std::vector<std::string> tried;  // every folder looked at
  std::string error;               // one line for the player when nothing was found
};

// `option` (--assets) and then `env` (DUVUVE_ASSETS) win when set, and a set one that is not an asset
// folder is an error rather than a quiet fall-through: a developer who points somewhere means it. Else
// `exeDir`/assets (a build folder or an unpacked archive), then `exeDir`/../share/duvuve/assets (an install).
AssetRootSearch FindAssetRoot(const std::string& option, const char* env, const std::string& exeDir);

// True when `dir` holds the game's assets (the configuration tables and the UI package).
bool IsAssetRoot(const std::string& dir);

// The root an engine made without one uses. Until set, the source tree's assets/ (tests and tools).
void SetDefaultAssetRoot(std::string dir);
const std::string& DefaultAssetRoot();

}  // namespace duv
