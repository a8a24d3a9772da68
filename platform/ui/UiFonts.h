// Text measurement from the real font files through SDL2_ttf, with cached glyph advances.
// Needs no video device: headless and windowed runs measure alike. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace duv {

class Log;

// The CJK face the whole UI uses unless a package names another.
constexpr const char* kDefaultUiFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// A font file and the face inside it (a .ttc holds several).
struct UiFontFace {
  std::string file = kDefaultUiFontFile;
  int face = 0;
  bool operator==(const UiFontFace&) const = default;
};

// Vertical metrics of one face at one size, design pixels.
struct UiLineMetrics {
  float ascent = 0;      // baseline below the top of the line
  float lineHeight = 0;  // distance between baselines of two lines
};

// The character drawn for `cp` in `font`: itself when the font has it; 0 (nothing, no width) for the
// invisible joiners and selectors inside emoji sequences and for line breaks; else one visible replacement,
// U+FFFD, or '?' in a font without that. Measuring and drawing both go through it, so widths match.
char32_t DrawnCodePoint(_TTF_Font* font, char32_t cp);

class UiFonts {
 public:
  // `log` (may be null) hears once about a font that cannot be opened; measurement then falls back to an
  // estimate (half the size for ASCII, the full size for other characters) so layout still works.
  explicit UiFonts(Log* log = nullptr);
  ~UiFonts();
  UiFonts(const UiFonts&) = delete;
  UiFonts& operator=(const UiFonts&) = delete;

  // Horizontal advance of one code point at `size` design pixels.
  float Advance(const UiFontFace& face, char32_t codePoint, int size);
  // Width of a UTF-8 string on one line (sum of advances; kerning is off so sums match what is drawn).
  float MeasureWidth(const UiFontFace& face, std::string_view utf8, int size);
  UiLineMetrics LineMetrics(const UiFontFace& face, int size);
  // True when the face opened from its file (false: estimates are in use).
  bool IsReal(const UiFontFace& face);
  // True when `face` draws `codePoint` as itself: not a replacement, not an invisible joiner (with estimates
  // in use, every printable character counts as drawn).
  bool Draws(const UiFontFace& face, char32_t codePoint);

  // Decodes the next code point of `s` from `pos`, advancing it. A byte that does not start a well-formed
  // sequence (a stray continuation, an overlong form such as C0 AF, a surrogate, beyond U+10FFFF, cut
  // short) reads as one U+FFFD and the decoding goes on after it.
  static char32_t NextCodePoint(std::string_view s, std::size_t& pos);

 private:
  // One open face per font file, switched to the size asked for: FreeType's tables for a CJK face cost
  // about 1.6 MB each time a file is opened, and the advances and metrics asked for are cached anyway.
  struct OpenFace {
    _TTF_Font* font = nullptr;
    int size = 0;  // the size the face is set to now
    bool tried = false;
  };
  int FaceSlot(const UiFontFace& face);
  // The face of `slot` set to `size`; null when it cannot be opened.
  _TTF_Font* FontAt(int slot, int size);

  Log* log_;
  bool ttfReady_ = false;
  std::vector<UiFontFace> faces_;
  std::vector<OpenFace> open_;                                // by slot
  std::unordered_map<std::uint64_t, UiLineMetrics> metrics_;  // (slot, size)
  std::unordered_map<std::uint64_t, float> advances_;         // (slot, size, code point)
};

}  // namespace duv
