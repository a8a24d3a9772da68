// A one-line progress bar for long runs: battles done, battles a second and time left. Redrawn in place on
// a terminal; elsewhere (CI logs) a line at every tenth.
#pragma once

#include <chrono>
#include <cstdio>

namespace app {

class ProgressBar {
 public:
  ProgressBar(std::FILE* to, bool terminal);
  void Update(int done, int total);

 private:
  std::FILE* to_;
  bool terminal_;
  int lastTenth_ = -1;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace app
