#include "platform/core/Log.h"

namespace duv {

Log::Log() = default;

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(mutex_);
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  if (toStderr_ && (!quiet_ || level != LogLevel::Info)) {
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
  }
  if (file_) {
    std::fprintf(file_, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    std::fflush(file_);
  }
  if (capture_) captured_.emplace_back(line);
}

bool Log::OpenFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "a");
  return file_ != nullptr;
}

void Log::SetCapture(bool on) {
  std::lock_guard lock(mutex_);
  capture_ = on;
}

std::vector<std::string> Log::Captured() const {
  std::lock_guard lock(mutex_);
  return captured_;
}

bool Log::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : captured_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

void Log::ClearCaptured() {
  std::lock_guard lock(mutex_);
  captured_.clear();
}

}  // namespace duv
