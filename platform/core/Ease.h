// Easing curves, the one table for the tweening library and the UI kit's transitions and value tweens: how
// progress in time (0 to 1) maps to progress in value.
#pragma once

#include <cstdint>

namespace duv {

enum class Ease : std::uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,   // pulls back a little before it starts
  OutBack,  // overshoots a little before it settles
};

// Eased progress for time progress `t`; t is clamped to [0, 1] and every curve maps 0 to 0 and 1 to 1.
float EaseValue(Ease ease, float t);

}  // namespace duv
