// Easing curves for the kit's transitions and value tweens (its own; the tweening library has its own too).
#pragma once

#include <optional>
#include <string_view>

namespace duv {

enum class UiEase {
  Linear,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  SineIn,
  SineOut,
  SineInOut,
  BackIn,
  BackOut,
};

// Eased progress for t in [0, 1] (clamped); 0 maps to 0 and 1 to 1 for every curve.
float ApplyEase(UiEase ease, float t);

// Names as packages write them: "linear", "quadIn", "quadOut", … "backOut".
[[nodiscard]] std::optional<UiEase> ParseUiEase(std::string_view name);

}  // namespace duv
