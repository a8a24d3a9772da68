// The one logger for the game's log lines: to the terminal (stderr), to a file, and to a capture buffer
// for tests. No behaviour may depend on a log line; they are for people reading what happened. Error lines
// are also counted, so a test, a script or the autoplayer can fail a run that logged one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace duv {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  // Past this size the file is moved aside (one older file is kept, FILE.1) and a new one begun.
  static constexpr std::int64_t kDefaultFileLimit = 1 << 20;

  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
  void Info(std::string_view line) { Write(LogLevel::Info, line); }
  void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  void Error(std::string_view line) { Write(LogLevel::Error, line); }
  void Write(LogLevel level, std::string_view line);

  // The lowest level a new log echoes to the terminal; the command line's -v / -vv lower it for the run.
  static void SetDefaultTerminalLevel(LogLevel lowest);

  // Sinks. The terminal is on by default from warnings up; tests usually turn it off and capture instead.
  void SetStderr(bool on) { toStderr_ = on; }
  void SetTerminalLevel(LogLevel lowest) { terminalLevel_ = lowest; }
  // Appends from info up, each line timestamped; false when it cannot be opened.
  [[nodiscard]] bool OpenFile(const std::string& path, std::int64_t limitBytes = kDefaultFileLimit);
  void SetCapture(bool on);
  std::vector<std::string> Captured() const;   // lines written since capture was turned on
  bool Contains(std::string_view text) const;  // any captured line contains text
  void ClearCaptured();

  // Error lines written since the log was made, captured or not (the first few are kept in full).
  std::size_t errorCount() const;
  std::vector<std::string> errors() const;

 private:
  void WriteFileLine(const char* prefix, std::string_view line);
  void RotateFile();

  mutable std::mutex mutex_;  // the ad back-end may log from its worker thread
  bool toStderr_ = true;
  LogLevel terminalLevel_;
  bool capture_ = false;
  std::FILE* file_ = nullptr;
  std::string filePath_;
  std::int64_t fileBytes_ = 0;
  std::int64_t fileLimit_ = kDefaultFileLimit;
  std::vector<LogLine> captured_;
  std::size_t errorCount_ = 0;
  std::vector<std::string> errors_;
};

}  // namespace duv
