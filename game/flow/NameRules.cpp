#include "game/flow/NameRules.h"

#include <algorithm>

namespace game {

NameRules::NameRules(duv::UiFonts& fonts, const duv::UiText& line)
    : fonts_(fonts), face_(line.font()), size_(line.fontSize()), width_(line.width()) {}

duv::UiTyping NameRules::Next(std::string_view name, char32_t next) const {
  if (!fonts_.Draws(face_, next)) return duv::UiTyping::Skip;
  int count = 0;
  for (std::size_t pos = 0; pos < name.size();) {
    duv::UiFonts::NextCodePoint(name, pos);
    ++count;
  }
  if (count >= kNameMaxChars) return duv::UiTyping::Stop;
  const float w = fonts_.MeasureWidth(face_, name, size_) + fonts_.Advance(face_, next, size_);
  return w > width_ + 0.01f ? duv::UiTyping::Stop : duv::UiTyping::Take;
}

std::string NameRules::Drawable(std::string_view name) const {
  std::string kept;
  for (std::size_t pos = 0; pos < name.size();) {
    const std::size_t start = pos;
    if (fonts_.Draws(face_, duv::UiFonts::NextCodePoint(name, pos)))
      kept.append(name.substr(start, pos - start));
  }
  return kept;
}

int NameRules::WideCharsThatFit() const {
  const float wide = fonts_.Advance(face_, U'汉', size_);
  return wide > 0 ? std::min(kNameMaxChars, static_cast<int>((width_ + 0.01f) / wide)) : kNameMaxChars;
}

}  // namespace game
