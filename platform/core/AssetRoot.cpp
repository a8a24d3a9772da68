/*
 * Searches candidate folders for the game's assets and holds the process-wide default root. The
 * search only reports what it found; the default changes when SetDefaultAssetRoot is called.
 * References returned by DefaultAssetRoot point at that one string, so they see later changes.
 */
#include "platform/core/AssetRoot.h"

#include <filesystem>
#include <system_error>

namespace duv {

namespace fs = std::filesystem;

namespace {
std::string& DefaultRoot() {
  // Built on first use, so code running during static initialisation can already ask for it.
  static std::string root = std::string(DUV_SOURCE_DIR) + "/assets";
  return root;
}

std::string Absolute(const std::string& dir) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(dir, ec), ec);
  return ec ? dir : p.string();
}
}  // namespace

bool IsAssetRoot(const std::string& dir) {
  // The error_code overloads make an unreadable path count as false instead of throwing.
  std::error_code ec;
  return !dir.empty() && fs::is_directory(fs::path(dir) / "DataConfigs", ec) &&
         fs::is_directory(fs::path(dir) / "UI", ec) && fs::is_regular_file(fs::path(dir) / "ads.json", ec);
}

AssetRootSearch FindAssetRoot(const std::string& option, const char* env, const std::string& exeDir) {
  AssetRootSearch s;
  auto forced = [&](const std::string& dir, const char* by) {
    s.tried.push_back(dir);
    if (IsAssetRoot(dir))
      s.root = Absolute(dir);
    else
      s.error =
          std::string(by) + " names " + dir + ", which holds no game assets (DataConfigs/, UI/, ads.json)";
    return s;
  };
  if (!option.empty()) return forced(option, "--assets");
  // A variable that is set but empty counts as unset.
  if (env && *env) return forced(env, "DUVUVE_ASSETS");
  if (!exeDir.empty()) {
    for (fs::path p :
         {fs::path(exeDir) / "assets", fs::path(exeDir) / ".." / "share" / "duvuve" / "assets"}) {
      // Folds /opt/bin/../share to /opt/share by text alone, without consulting links on disk.
      std::string dir = p.lexically_normal().string();
      s.tried.push_back(dir);
      if (IsAssetRoot(dir)) {
        s.root = Absolute(dir);
        return s;
      }
    }
  }
  s.error = "cannot find the game's assets (looked in";
  for (std::size_t i = 0; i < s.tried.size(); ++i) s.error += (i ? ", " : " ") + s.tried[i];
  // The list is empty only when exeDir was empty too.
  s.error += s.tried.empty() ? " nowhere" : "";
  s.error += "); name the folder with --assets DIR or DUVUVE_ASSETS";
  return s;
}

void SetDefaultAssetRoot(std::string dir) {
  DefaultRoot() = std::move(dir);
}
const std::string& DefaultAssetRoot() {
  return DefaultRoot();
}

}  // namespace duv
