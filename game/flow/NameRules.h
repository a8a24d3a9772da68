// What a player's name may hold: at most kNameMaxChars characters, no wider than the main screen's name
// line at its size, and only characters the name's font draws (no emoji, nothing drawn as a replacement).
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/UiFonts.h"
#include "platform/ui/UiText.h"

namespace game {

constexpr int kNameMaxChars = 12;

class NameRules {
 public:
  // The name line `line` sets the font, size and width a name must fit.
  NameRules(duv::UiFonts& fonts, const duv::UiText& line);

  // Whether `next` may follow `name` as the player types.
  duv::UiTyping Next(std::string_view name, char32_t next) const;
  // `name` without the characters the font does not draw: a name kept from before the rules shows no
  // replacement glyph.
  std::string Drawable(std::string_view name) const;
  // How many of the widest everyday characters (汉字) fit the line: what the editor tells the player.
  int WideCharsThatFit() const;

 private:
  duv::UiFonts& fonts_;
  duv::UiFontFace face_;
  int size_;
  float width_;
};

}  // namespace game
