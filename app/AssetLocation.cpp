#include "app/AssetLocation.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <cstdlib>

#include "platform/core/AssetRoot.h"

namespace app {

duv::Result<void> SettleAssetRoot(const std::string& option) {
  // SDL knows the program's folder on every system it runs on (on Linux from /proc/self/exe).
  std::string exeDir;
  if (char* base = SDL_GetBasePath()) {
    exeDir = base;
    SDL_free(base);
  }
  duv::AssetRootSearch found = duv::FindAssetRoot(option, std::getenv("DUVUVE_ASSETS"), exeDir);
  if (found.root.empty()) return duv::Error{found.error};
  duv::SetDefaultAssetRoot(found.root);
  return duv::Ok();
}

}  // namespace app
