/*
 * Scales by the tighter axis and centres the result; the two point mappings are inverses while the
 * scale is positive.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace duv {

Letterbox Letterbox::Fit(float w, float h) {
  Letterbox box;
  if (w <= 0 || h <= 0) return box;
  // A 1080 × 1080 surface gives min(1, 0.5625): 607.5 wide, with 236.25 of bar on each side.
  box.scale = std::min(w / kDesignWidth, h / kDesignHeight);
  box.width = kDesignWidth * box.scale;
  box.height = kDesignHeight * box.scale;
  box.x = (w - box.width) * 0.5f;
  box.y = (h - box.height) * 0.5f;
  return box;
}

Vec2 Letterbox::ToDesign(Vec2 p) const {
  if (scale <= 0) return {};
  return {(p.x - x) / scale, (p.y - y) / scale};
}

Vec2 Letterbox::FromDesign(Vec2 d) const {
  return {x + d.x * scale, y + d.y * scale};
}

}  // namespace duv
