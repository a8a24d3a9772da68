/*
 * Turns a package's easing name into the engine's curve by searching a small fixed table; names
 * must match exactly, including case.
 */
#include "platform/ui/UiEase.h"

namespace duv {

std::optional<Ease> ParseUiEase(std::string_view name) {
  struct Entry {
    std::string_view name;
    Ease ease;
  };
  static constexpr Entry kNames[] = {
      {"linear", Ease::Linear},         {"quadIn", Ease::InQuad},   {"quadOut", Ease::OutQuad},
      {"quadInOut", Ease::InOutQuad},   {"cubicIn", Ease::InCubic}, {"cubicOut", Ease::OutCubic},
      {"cubicInOut", Ease::InOutCubic}, {"sineIn", Ease::InSine},   {"sineOut", Ease::OutSine},
      {"sineInOut", Ease::InOutSine},   {"backIn", Ease::InBack},   {"backOut", Ease::OutBack},
  };
  for (const auto& e : kNames)
    if (e.name == name) return e.ease;
  // An unknown or empty name gives nullopt, so the caller decides what to fall back to.
  return std::nullopt;
}

}  // namespace duv
