#include "platform/ui/UiEase.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace duv {

float ApplyEase(UiEase ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  constexpr float kBack = 1.70158f;
  switch (ease) {
    case UiEase::Linear:
      return t;
    case UiEase::QuadIn:
      return t * t;
    case UiEase::QuadOut:
      return t * (2 - t);
    case UiEase::QuadInOut:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case UiEase::CubicIn:
      return t * t * t;
    case UiEase::CubicOut: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case UiEase::CubicInOut: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case UiEase::SineIn:
      return 1 - std::cos(t * kPi * 0.5f);
    case UiEase::SineOut:
      return std::sin(t * kPi * 0.5f);
    case UiEase::SineInOut:
      return -0.5f * (std::cos(kPi * t) - 1);
    case UiEase::BackIn:
      return t * t * ((kBack + 1) * t - kBack);
    case UiEase::BackOut: {
      float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
  }
  return t;
}

std::optional<UiEase> ParseUiEase(std::string_view name) {
  struct Entry {
    std::string_view name;
    UiEase ease;
  };
  static constexpr Entry kNames[] = {
      {"linear", UiEase::Linear},         {"quadIn", UiEase::QuadIn},   {"quadOut", UiEase::QuadOut},
      {"quadInOut", UiEase::QuadInOut},   {"cubicIn", UiEase::CubicIn}, {"cubicOut", UiEase::CubicOut},
      {"cubicInOut", UiEase::CubicInOut}, {"sineIn", UiEase::SineIn},   {"sineOut", UiEase::SineOut},
      {"sineInOut", UiEase::SineInOut},   {"backIn", UiEase::BackIn},   {"backOut", UiEase::BackOut},
  };
  for (const auto& e : kNames)
    if (e.name == name) return e.ease;
  return std::nullopt;
}

}  // namespace duv
