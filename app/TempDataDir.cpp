/*
 * Gives a run its own data folder and tells live folders from abandoned ones by an flock on a file
 * inside. The constructor sweeps leftovers first, then creates the folder, then takes the lock,
 * and the object keeps that descriptor open until the destructor. The sweep probes a folder by
 * trying to take its lock without waiting.
 */
#include "app/TempDataDir.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "duvuve-";
constexpr const char* kLockName = ".in-use";

// A folder without a lock younger than this may be one whose run is just making its lock.
constexpr auto kUnlockedGrace = std::chrono::hours(1);

bool RunHasEnded(const fs::path& dir) {
  const fs::path lock = dir / kLockName;
  const int fd = open(lock.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    std::error_code ec;
    const auto written = fs::last_write_time(dir, ec);
    // If the age cannot be read, the folder counts as live and is kept.
    return !ec && fs::file_time_type::clock::now() - written > kUnlockedGrace;
  }
  // The lock of a live run is held; one whose process died was released by the system.
  const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free;
}

}  // namespace

int TempDataDir::RemoveStale(const std::string& parent) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(parent, ec)) {
    const std::string name = entry.path().filename().string();
    // is_directory follows links, so the symlink test is what keeps a link to a folder out of the
    // sweep.
    if (name.rfind(kPrefix, 0) != 0 || !entry.is_directory(ec) || entry.is_symlink(ec)) continue;
    if (!RunHasEnded(entry.path())) continue;
    std::error_code removeError;
    if (fs::remove_all(entry.path(), removeError) > 0 && !removeError) ++removed;
  }
  return removed;
}

TempDataDir::TempDataDir(const std::string& parent) {
  const fs::path base = parent.empty() ? fs::temp_directory_path() : fs::path(parent);
  RemoveStale(base.string());
  std::string templ = (base / (std::string(kPrefix) + "XXXXXX")).string();
  if (!mkdtemp(templ.data()))
    throw std::runtime_error("cannot make a temporary data folder in " + base.string());
  // mkdtemp has replaced the X's in place, so templ now holds the real path.
  path_ = templ;
  lockFd_ = open((fs::path(path_) / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0 || flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    // A throwing constructor never reaches the destructor, so the new folder is deleted here.
    std::error_code ec;
    fs::remove_all(path_, ec);
    throw std::runtime_error("cannot lock the temporary data folder " + path_);
  }
}

TempDataDir::~TempDataDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
  close(lockFd_);
}

}  // namespace app
