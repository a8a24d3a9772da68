// Easing curves of the tweening library: how a tween's progress (0 to 1 in time) maps to progress in value.
#pragma once

#include <cstdint>

namespace duv {

enum class Ease : std::uint8_t { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic };

// Eased progress for time progress `t`; t is clamped to [0, 1] and every curve maps 0 to 0 and 1 to 1.
float EaseValue(Ease ease, float t);

}  // namespace duv
