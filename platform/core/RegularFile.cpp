#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace duv {

namespace {

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
  if (S_ISSOCK(mode)) return "it is a socket";
  return "it is not a regular file";
}

}  // namespace

std::string NotRegularReason(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return "";
  return S_ISREG(st.st_mode) ? "" : KindOf(st.st_mode);
}

std::string SizeText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

Result<std::string> ReadRegularFile(const std::string& path, std::size_t cap) {
  // Non-blocking, so that opening a FIFO returns at once and the check below refuses it.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Error{std::strerror(errno)};
  std::string error;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    error = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = KindOf(st.st_mode);
  } else if (static_cast<unsigned long long>(st.st_size) > cap) {
    error = "it is larger than " + SizeText(cap);
  }
  std::string bytes;
  if (error.empty()) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[64 * 1024];
  while (error.empty()) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
    } else if (n == 0) {
      break;
    } else if (bytes.size() + static_cast<std::size_t>(n) > cap) {
      error = "it is larger than " + SizeText(cap);  // it grew while being read
    } else {
      bytes.append(chunk, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  if (!error.empty()) return Error{error};
  return bytes;
}

}  // namespace duv
