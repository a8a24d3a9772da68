#include "app/AssetLocation.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <cstdlib>

#include "platform/core/AssetRoot.h"

namespace app {

bool SettleAssetRoot(const std::string& option, std::string* error) {
  // SDL knows the program's folder on every system it runs on (on Linux from /proc/self/exe).
  std::string exeDir;
  if (char* base = SDL_GetBasePath()) {
    exeDir = base;
    SDL_free(base);
  }
  duv::AssetRootSearch found = duv::FindAssetRoot(option, std::getenv("DUVUVE_ASSETS"), exeDir);
  if (found.root.empty()) {
    *error = found.error;
    return false;
  }
  duv::SetDefaultAssetRoot(found.root);
  return true;
}

}  // namespace app
