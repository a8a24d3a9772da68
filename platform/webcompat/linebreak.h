// The browser build's line-break opportunities, for the calls the UI kit makes of libunibreak (whose
// source Debian's mirror may not serve). Our own reduced form of the Unicode line-breaking rules for the
// game's Chinese and Latin texts: a break after a space or around a wide character, never before closing
// punctuation, never after opening punctuation, never inside a run of narrow letters and digits, always
// after a newline. The native build keeps libunibreak's full rules.
#pragma once

#include <stddef.h>

typedef unsigned int utf32_t;

enum { LINEBREAK_MUSTBREAK = 0, LINEBREAK_ALLOWBREAK = 1, LINEBREAK_NOBREAK = 2, LINEBREAK_INSIDEACHAR = 3 };

namespace duv_web_linebreak {

enum class Kind { Newline, Space, Opening, Closing, Wide, Narrow };

inline bool In(utf32_t c, const char32_t* set) {
  for (; *set; ++set)
    if (*set == c) return true;
  return false;
}

inline Kind KindOf(utf32_t c) {
  if (c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029) return Kind::Newline;
  if (c == ' ' || c == '\t' || c == 0x3000) return Kind::Space;
  static const char32_t kOpening[] =
      U"([{\u2018\u201C\uFF08\u300C\u300E\u300A\u3008\u3010\u3014\u3016\u3018\u301A"
      U"\uFF5B\uFF3B\u00A5\uFFE5$";
  static const char32_t kClosing[] =
      U")]}!?,.;:%\u2019\u201D\u2026\u2025\u30FB\u30FC\u3005\uFF09\u300D\u300F\u300B\u3009\u3011\u3015"
      U"\u3017\u3019\u301B\uFF5D\uFF3D\uFF0C\u3002\u3001\uFF1B\uFF1A\uFF1F\uFF01\uFF05\u2030\u2103";
  if (In(c, kOpening)) return Kind::Opening;
  if (In(c, kClosing)) return Kind::Closing;
  // Symbols of East Asian width "ambiguous" (circled numbers, shapes, stars, dingbats) are wide in Chinese.
  const bool ambiguousWide = (c >= 0x2460 && c <= 0x24FF) || (c >= 0x25A0 && c <= 0x27BF);
  return c >= 0x2E80 || ambiguousWide ? Kind::Wide : Kind::Narrow;
}

inline char Between(Kind a, Kind b) {
  if (a == Kind::Newline) return LINEBREAK_MUSTBREAK;
  if (b == Kind::Space || b == Kind::Newline || b == Kind::Closing || a == Kind::Opening)
    return LINEBREAK_NOBREAK;
  if (a == Kind::Space || a == Kind::Wide || b == Kind::Wide || a == Kind::Closing)
    return LINEBREAK_ALLOWBREAK;
  return LINEBREAK_NOBREAK;
}

}  // namespace duv_web_linebreak

inline void init_linebreak() {}

// brks[i]: may a line break after s[i]; the end of the text is a must.
inline void set_linebreaks_utf32(const utf32_t* s, size_t len, const char*, char* brks) {
  using namespace duv_web_linebreak;
  for (size_t i = 0; i + 1 < len; ++i) brks[i] = Between(KindOf(s[i]), KindOf(s[i + 1]));
  if (len > 0) brks[len - 1] = LINEBREAK_MUSTBREAK;
}
