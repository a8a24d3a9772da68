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

}  // namespace

std::string ResolveDataDir(const std::string& overrideDir, std::string* error) {
  namespace fs = std::filesystem;
  fs::path dir;
  if (!overrideDir.empty()) {
    dir = overrideDir;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored, as other programs do.
    dir = fs::path(xdg) / "duvuve";
  } else {
    const std::string home = HomeDir();
    if (home.empty()) return Fail(error, "cannot find a data folder: neither XDG_DATA_HOME nor HOME is set");
    dir = fs::path(home) / ".local" / "share" / "duvuve";
  }

  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) {
    return Fail(error, "cannot create the data folder " + dir.string() + (ec ? ": " + ec.message() : ""));
  }
  // A folder that takes no writes is still used: the store reads the player's values from it and keeps this
  // run's in memory, telling the player, until it can write again.
  return dir.string();
}

}  // namespace duv
