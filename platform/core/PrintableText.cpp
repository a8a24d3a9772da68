#include "platform/core/PrintableText.h"

#include <cstdint>

namespace duv {

namespace {

void Hex(std::string& out, unsigned char c) {
  static const char* digits = "0123456789abcdef";
  out += "\\x";
  out += digits[c >> 4];
  out += digits[c & 15];
}

// The length of the well-formed, printable UTF-8 sequence that starts at `i` (shortest form, no surrogates,
// at most U+10FFFF, not a C1 control), or 0.
std::size_t SequenceAt(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t more = 0;
  std::uint32_t cp = 0;
  if (c >= 0xc2 && c <= 0xdf) {
    more = 1, cp = c & 0x1f;
  } else if (c >= 0xe0 && c <= 0xef) {
    more = 2, cp = c & 0x0f;
  } else if (c >= 0xf0 && c <= 0xf4) {
    more = 3, cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + more >= s.size()) return 0;
  for (std::size_t k = 1; k <= more; ++k) {
    const auto cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xc0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3f);
  }
  if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10ffff)) ||
      (cp >= 0xd800 && cp <= 0xdfff) || (cp >= 0x80 && cp < 0xa0))
    return 0;
  return more + 1;
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7f)
        Hex(out, c);
      else
        out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (const std::size_t n = SequenceAt(text, i)) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      Hex(out, c);
      ++i;
    }
  }
  return out;
}

}  // namespace duv
