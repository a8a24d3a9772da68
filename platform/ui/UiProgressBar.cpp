/*
 * Turns a bar's value into a clamped share of its range and that share into a filled width.
 */
#include "platform/ui/UiProgressBar.h"

#include <algorithm>

namespace duv {

double UiProgressBar::percent() const {
  double range = max_ - min_;
  if (range <= 0) return 0;
  return std::clamp((value_ - min_) / range, 0.0, 1.0);
}

UiRect UiProgressBar::barRect() const {
  return {0, 0, static_cast<float>(width() * percent()), height()};
}

}  // namespace duv
