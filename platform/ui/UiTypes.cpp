/*
 * Converts UI colours to text and back, and object kinds to fixed lowercase names. The parser
 * picks the channel layout by text length and reads each channel through the two hex helpers; one
 * bad digit rejects the whole text. What the colour printer writes, the parser reads back to the
 * same colour.
 */
#include "platform/ui/UiTypes.h"

#include <cstdio>

namespace duv {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The caller makes sure that at + 1 lies inside the text. "7F" gives 7 * 16 + 15 = 127.
bool ReadByte(std::string_view s, std::size_t at, std::uint8_t& out) {
  int hi = HexDigit(s[at]), lo = HexDigit(s[at + 1]);
  if (hi < 0 || lo < 0) return false;
  out = static_cast<std::uint8_t>(hi * 16 + lo);
  return true;
}
}  // namespace

std::optional<UiColor> ParseUiColor(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  UiColor c;
  if (text.size() == 7) {
    // Alpha keeps its default of 255, so the short form is opaque.
    if (ReadByte(text, 1, c.r) && ReadByte(text, 3, c.g) && ReadByte(text, 5, c.b)) return c;
  } else if (text.size() == 9) {
    // Alpha comes first: "#80FF0000" gives a = 128, r = 255.
    if (ReadByte(text, 1, c.a) && ReadByte(text, 3, c.r) && ReadByte(text, 5, c.g) && ReadByte(text, 7, c.b))
      return c;
  }
  return std::nullopt;
}

std::string ToString(UiColor c) {
  char buf[16];
  if (c.a == 255)
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
  else
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.a, c.r, c.g, c.b);
  return buf;
}

const char* ToString(UiKind kind) {
  switch (kind) {
    case UiKind::Component:
      return "component";
    case UiKind::Button:
      return "button";
    case UiKind::Window:
      return "window";
    case UiKind::List:
      return "list";
    case UiKind::Text:
      return "text";
    case UiKind::InputText:
      return "input";
    case UiKind::Loader:
      return "loader";
    case UiKind::Image:
      return "image";
    case UiKind::Graph:
      return "graph";
    case UiKind::ProgressBar:
      return "progress";
  }
  return "object";
}

}  // namespace duv
