/*
 * Turns a count of finished battles into a text bar, with the rate averaged over the whole time
 * since construction and the time left worked out from that rate.
 */
#include "app/balance/Progress.h"

#include <string>

namespace app {

ProgressBar::ProgressBar(std::FILE* to, bool terminal)
    : to_(to), terminal_(terminal), start_(std::chrono::steady_clock::now()) {}

void ProgressBar::Update(int done, int total) {
  if (total <= 0) return;
  int tenth = done * 10 / total;
  if (!terminal_ && tenth == lastTenth_ && done != total) return;
  lastTenth_ = tenth;
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  double rate = elapsed > 0 ? done / elapsed : 0;
  // With 30 of 90 done after 10 s the rate is 3/s, so the 60 still to play show as 0:20.
  int left = rate > 0 ? static_cast<int>((total - done) / rate + 0.5) : 0;
  constexpr int kWidth = 30;
  int filled = done * kWidth / total;
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(kWidth - filled), '-');
  std::fprintf(to_, "%s[%s] %d/%d battles  %.1f/s  %d:%02d left%s", terminal_ ? "\r" : "", bar.c_str(), done,
               total, rate, left / 60, left % 60, terminal_ ? (done == total ? "\n" : "") : "\n");
  std::fflush(to_);
}

}  // namespace app
