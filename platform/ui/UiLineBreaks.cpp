#include "platform/ui/UiLineBreaks.h"

#include <linebreak.h>

#include <mutex>

namespace duv {

namespace {

bool IsDigit(char32_t cp) {
  return (cp >= '0' && cp <= '9') || (cp >= 0xFF10 && cp <= 0xFF19);
}
bool IsWide(char32_t cp) {
  return cp >= 0x2E80;
}

// Our tailoring: the rules let a line break between "3" and "人"; a counted thing read across two lines
// ("开启 3" / "人联机") is what the players' texts must never show.
bool KeepsNumberTogether(const std::u32string& t, std::size_t at) {
  std::size_t a = at, c = at;
  while (a > 0 && t[a - 1] == ' ') --a;
  while (c < t.size() && t[c] == ' ') ++c;
  if (a == 0 || c >= t.size()) return false;
  char32_t before = t[a - 1], after = t[c];
  return (IsDigit(before) && (IsDigit(after) || IsWide(after))) || (IsWide(before) && IsDigit(after));
}

}  // namespace

std::vector<bool> LineStarts(const std::u32string& text) {
  static std::once_flag ready;
  std::call_once(ready, [] { init_linebreak(); });
  std::vector<bool> starts(text.size(), false);
  if (text.empty()) return starts;
  std::vector<char> brks(text.size());
  set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), "zh", brks.data());
  for (std::size_t i = 1; i < text.size(); ++i)
    starts[i] = brks[i - 1] == LINEBREAK_ALLOWBREAK && !KeepsNumberTogether(text, i);
  return starts;
}

}  // namespace duv
