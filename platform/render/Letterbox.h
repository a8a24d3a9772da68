// Fitting the 1080 × 1920 design surface into a window of any shape, and mapping window points back to it.
#pragma once

#include "platform/core/Math.h"

namespace duv {

// The design surface's rectangle inside a surface of `width` × `height` (pixels or points): as large as fits,
// centred, with bars on the two other sides. Origin top left.
struct Letterbox {
  float x = 0, y = 0, width = 0, height = 0;
  float scale = 0;  // surface units per design pixel

  static Letterbox Fit(float surfaceWidth, float surfaceHeight);
  // A surface point to design pixels (top-left origin); points on the bars map outside 0..1080 × 0..1920.
  Vec2 ToDesign(Vec2 surfacePoint) const;
  Vec2 FromDesign(Vec2 designPoint) const;
};

}  // namespace duv
