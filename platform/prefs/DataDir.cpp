#include "platform/prefs/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace duv {

namespace {

std::string Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return "";
}

// $HOME, or the account's home when the environment has none (as under some service managers).
std::string HomeDir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* pw = getpwuid(getuid());
  return pw && pw->pw_dir ? pw->pw_dir : "";
}

// `fallback` under the home folder, or $`xdgVariable`/duvuve when that is an absolute path (a relative one is
// invalid by the XDG rules and is ignored, as other programs do).
std::string XdgDir(const char* xdgVariable, const char* fallback, std::string* error) {
  namespace fs = std::filesystem;
  if (const char* xdg = std::getenv(xdgVariable); xdg && fs::path(xdg).is_absolute())
    return (fs::path(xdg) / "duvuve").string();
  const std::string home = HomeDir();
  if (home.empty()) {
    if (error) *error = std::string("neither ") + xdgVariable + " nor HOME is set";
    return "";
  }
  return (fs::path(home) / fallback / "duvuve").string();
}

std::string MakeDir(const std::string& dir, const char* what, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) {
    return Fail(error,
                std::string("cannot create the ") + what + " " + dir + (ec ? ": " + ec.message() : ""));
  }
  return dir;
}

}  // namespace

std::string ResolveStateDir(std::string* error) {
  std::string why;
  const std::string dir = XdgDir("XDG_STATE_HOME", ".local/state", &why);
  if (dir.empty()) return Fail(error, "cannot find a folder for the log: " + why);
  return MakeDir(dir, "log folder", error);
}

std::string MoveOldLog(const std::string& dataDir, const std::string& stateDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path from = fs::path(dataDir) / "duvuve.log";
  const fs::path to = fs::path(stateDir) / "duvuve.log";
  if (fs::equivalent(dataDir, stateDir, ec) || !fs::is_regular_file(from, ec) || fs::exists(to, ec))
    return "";
  std::string moved;
  for (const char* suffix : {"", ".1"}) {
    const fs::path old = from.string() + suffix;
    if (!fs::is_regular_file(old, ec)) continue;
    fs::rename(old, to.string() + suffix, ec);
    if (ec) {
      // Another file system: copy, then remove.
      ec.clear();
      if (fs::copy_file(old, to.string() + suffix, ec) && !ec) fs::remove(old, ec);
    }
    if (!ec) moved += (moved.empty() ? "" : " and ") + old.string();
  }
  return moved.empty() ? "" : "moved the log " + moved + " to " + stateDir;
}

std::string ResolveDataDir(const std::string& overrideDir, std::string* error) {
  namespace fs = std::filesystem;
  std::string dir = overrideDir;
  if (dir.empty()) {
    std::string why;
    dir = XdgDir("XDG_DATA_HOME", ".local/share", &why);
    if (dir.empty()) return Fail(error, "cannot find a data folder: " + why);
  }
  // A folder that takes no writes is still used: the store reads the player's values from it and keeps this
  // run's in memory, telling the player, until it can write again.
  return MakeDir(dir, "data folder", error);
}

}  // namespace duv
