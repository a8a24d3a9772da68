// The one logger for the game's log lines: to stderr, to a file, and to a capture buffer for tests.
// No behaviour may depend on a log line; they are for people reading what happened.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace duv {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Info(std::string_view line) { Write(LogLevel::Info, line); }
  void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  void Error(std::string_view line) { Write(LogLevel::Error, line); }
  void Write(LogLevel level, std::string_view line);

  // Sinks. stderr is on by default; tests usually turn it off and capture instead.
  void SetStderr(bool on) { toStderr_ = on; }
  void SetQuiet(bool quiet) { quiet_ = quiet; }  // info lines not echoed to stderr; warnings still are
  bool OpenFile(const std::string& path);        // appends; false when it cannot be opened
  void SetCapture(bool on);
  std::vector<std::string> Captured() const;     // lines written since capture was turned on
  bool Contains(std::string_view text) const;    // any captured line contains text
  void ClearCaptured();

 private:
  mutable std::mutex mutex_;  // the ad back-end may log from its worker thread
  bool toStderr_ = true;
  bool quiet_ = false;
  bool capture_ = false;
  std::FILE* file_ = nullptr;
  std::vector<std::string> captured_;
};

}  // namespace duv
