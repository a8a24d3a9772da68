#include "app/TempDataDir.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "duvuve-";
constexpr const char* kLockName = ".in-use";
// Written into each folder this program makes, first thing: the only sign by which a folder is ever removed
// as one of ours (a name is anyone's to take).
constexpr const char* kMarkerName = ".duvuve-temp";
constexpr const char* kMarkerText = "a temporary data folder of duvuve, removed when its run has ended\n";
constexpr std::size_t kMarkerSize = std::char_traits<char>::length(kMarkerText);

// A folder made between its marker and its lock is given this long before it counts as left behind.
constexpr auto kUnlockedGrace = std::chrono::hours(1);

bool OwnedByUs(const struct stat& st) {
  return st.st_uid == geteuid();
}

// A real folder (no link) of the current user, holding the marker file as this program writes it.
bool IsOurs(const fs::path& dir) {
  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !OwnedByUs(st)) return false;
  const fs::path marker = dir / kMarkerName;
  const int fd = open(marker.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  char text[256];
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && OwnedByUs(st);
  const ssize_t n = regular ? read(fd, text, sizeof text) : -1;
  close(fd);
  return n == static_cast<ssize_t>(kMarkerSize) && std::string_view(text, kMarkerSize) == kMarkerText;
}

bool RunHasEnded(const fs::path& dir) {
  const fs::path lock = dir / kLockName;
  const int fd = open(lock.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    std::error_code ec;
    const auto written = fs::last_write_time(dir, ec);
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
    if (name.rfind(kPrefix, 0) != 0 || !IsOurs(entry.path()) || !RunHasEnded(entry.path())) continue;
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
  path_ = templ;
  {
    std::ofstream marker(fs::path(path_) / kMarkerName, std::ios::binary);
    marker << kMarkerText;
  }
  lockFd_ = open((fs::path(path_) / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0 || flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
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
