#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace duv {

namespace {

// Read once when a Log is constructed; changing it later leaves existing logs as they are.
std::atomic<LogLevel> defaultTerminalLevel{LogLevel::Warning};
constexpr std::size_t kErrorsKept = 1000;  // every one a test may have to match; the count goes on

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Debug:
      return "debug: ";
    case LogLevel::Info:
      break;
  }
  return "";
}

// "2026-12-24 12:30:01.123 " in UTC: the file is read beside other machines' logs and bug reports.
std::string Timestamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t secs = std::chrono::system_clock::to_time_t(now);
  // time_t holds whole seconds, so the milliseconds come separately, as the remainder: 1123 ms
  // since the epoch gives 123.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&secs, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

// Opens `path` for appending only when it is a regular file or absent: a FIFO in its place would block the
// start for ever, and a device or folder is no log. Null otherwise.
std::FILE* OpenRegularForAppend(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "a");
  if (!file) close(fd);
  return file;
}

}  // namespace

Log::Log() : terminalLevel_(defaultTerminalLevel.load()) {}

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::SetDefaultTerminalLevel(LogLevel lowest) {
  defaultTerminalLevel = lowest;
}

void Log::Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(mutex_);
  const char* prefix = Prefix(level);
  if (toStderr_ && level >= terminalLevel_) {
    // The precision argument bounds the print, because a string_view need not end in a zero byte.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
  }
  if (file_ && level >= LogLevel::Info) WriteFileLine(prefix, line);
  if (capture_) captured_.push_back({level, std::string(line)});
  if (level == LogLevel::Error) {
    ++errorCount_;
    // Error 1001 still raises the count, but its text is dropped.
    if (errors_.size() < kErrorsKept) errors_.emplace_back(line);
  }
}

void Log::WriteFileLine(const char* prefix, std::string_view line) {
  std::string stamp = Timestamp();
  int n =
      std::fprintf(file_, "%s%s%.*s\n", stamp.c_str(), prefix, static_cast<int>(line.size()), line.data());
  std::fflush(file_);
  if (n > 0) fileBytes_ += n;
  // Checked after writing, so the line that crosses the limit stays whole in the old file.
  if (fileBytes_ >= fileLimit_) RotateFile();
}

// The older file is replaced: two files at most, so the log never holds more than about twice the limit.
void Log::RotateFile() {
  std::fclose(file_);
  file_ = nullptr;
  std::string older = filePath_ + ".1";
  std::remove(older.c_str());
  std::rename(filePath_.c_str(), older.c_str());
  file_ = OpenRegularForAppend(filePath_);
  fileBytes_ = 0;
}

bool Log::OpenFile(const std::string& path, std::int64_t limitBytes) {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  filePath_ = path;
  fileLimit_ = limitBytes > 0 ? limitBytes : kDefaultFileLimit;
  file_ = OpenRegularForAppend(path);
  if (!file_) return false;
  std::fseek(file_, 0, SEEK_END);
  long size = std::ftell(file_);
  fileBytes_ = size > 0 ? size : 0;
  if (fileBytes_ >= fileLimit_) RotateFile();  // a file left full by the last run starts a new one
  return file_ != nullptr;
}

// Switching capture off keeps the lines already held; ClearCaptured drops them.
void Log::SetCapture(bool on) {
  std::lock_guard lock(mutex_);
  capture_ = on;
}

std::vector<std::string> Log::Captured() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(captured_.size());
  for (const auto& l : captured_) out.push_back(l.text);
  return out;
}

bool Log::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : captured_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

void Log::ClearCaptured() {
  std::lock_guard lock(mutex_);
  captured_.clear();
}

std::size_t Log::errorCount() const {
  std::lock_guard lock(mutex_);
  return errorCount_;
}

std::vector<std::string> Log::errors() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

}  // namespace duv
