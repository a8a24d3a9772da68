// The look a box or a text may take beyond a flat colour: rounded corners, a vertical gradient, an outline,
// a soft drop shadow and a glossy highlight. The renderer draws them by distance to the box's edge, so one
// style fits a box of any size without stretched corners (what a 9-slice picture is for elsewhere).
#pragma once

#include <optional>

#include "platform/core/Math.h"
#include "platform/ui/UiTypes.h"

namespace duv {

struct UiShadow {
  UiColor color{0, 0, 0, 96};
  Vec2 offset{0, 8};  // design pixels, y down
  float blur = 12;    // width of the soft edge, design pixels
  constexpr bool operator==(const UiShadow&) const = default;
};

struct UiStyle {
  // Corner radius of a box, design pixels (held to half the shorter side).
  float radius = 0;
  // The fill runs from its own colour at the top to this one at the bottom.
  std::optional<UiColor> gradient;
  // Drawn inside the box's edge, so a style never makes a box larger than its layout.
  std::optional<UiColor> outline;
  float outlineWidth = 0;
  std::optional<UiShadow> shadow;
  // A lighter band over the upper part of a box, fading downwards: the look of a glossy button.
  std::optional<UiColor> gloss;

  bool plain() const { return radius <= 0 && !gradient && !outline && !shadow && !gloss; }
  constexpr bool operator==(const UiStyle&) const = default;
};

}  // namespace duv
