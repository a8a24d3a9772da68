/*
 * Delays what is seen by queueing a copy of each view; the newest one old enough moves to seen_,
 * which answers until a later one is due.
 */
#include "app/policies/Stick.h"

namespace app {

const ScreenView* LateEye::Seen(const ScreenView& now) {
  kept_.push_back(now);
  std::size_t take = 0;
  bool found = false;
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    if (kept_[i].time <= now.time - delay_ + 1e-9) {
      take = i;
      found = true;
    }
  }
  if (found) {
    seen_ = kept_[take];
    any_ = true;
    kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(take) + 1);
  }
  return any_ ? &seen_ : nullptr;
}

}  // namespace app
