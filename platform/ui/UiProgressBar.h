// Progress bars: a value between min and max (0 to 100 by default), drawn as a filled part of a track.
#pragma once

#include <optional>

#include "platform/ui/UiObject.h"

namespace duv {

class UiProgressBar : public UiObject {
 public:
  UiProgressBar() : UiObject(UiKind::ProgressBar) {}

  double value() const { return value_; }
  void SetValue(double value) { value_ = value; }
  double max() const { return max_; }
  void SetMax(double max) { max_ = max; }
  double min() const { return min_; }
  void SetMin(double min) { min_ = min; }
  // (value − min) / (max − min), clamped to [0, 1]; 0 when the range is empty.
  double percent() const;
  // The filled part of the box, own pixels (it grows from the left).
  UiRect barRect() const;

  const std::optional<UiColor>& trackColor() const { return trackColor_; }
  void SetTrackColor(std::optional<UiColor> c) { trackColor_ = c; }
  UiColor barColor() const { return barColor_; }
  void SetBarColor(UiColor c) { barColor_ = c; }

 private:
  double value_ = 0, max_ = 100, min_ = 0;
  std::optional<UiColor> trackColor_;
  UiColor barColor_ = UiColor::Rgb(80, 200, 80);
};

}  // namespace duv
