#include "platform/ui/UiFonts.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/core/LibraryLock.h"
#include "platform/core/Log.h"
#include "platform/ui/UiFontFile.h"

namespace duv {

namespace {
constexpr int kMaxSize = 2048;
// Sizes are clamped to 2048 first, so they fit in the low 16 bits: slot 1 at size 24 gives 65536 +
// 24 = 65560.
std::uint64_t SizedKey(int slot, int size) {
  return (static_cast<std::uint64_t>(slot) << 16) | size;
}
// The code point takes the low 22 bits, enough for U+10FFFF, and the size starts at bit 22,
// staying clear of the slot at bit 44.
std::uint64_t AdvanceKey(int slot, int size, char32_t cp) {
  return (static_cast<std::uint64_t>(slot) << 44) | (static_cast<std::uint64_t>(size) << 22) |
         (cp & 0x3FFFFF);
}
}  // namespace

UiFonts::UiFonts(Log* log) : log_(log) {
  std::lock_guard lock(LibraryLock());
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_ && log_) log_->Warning(std::string("UI fonts: TTF_Init failed: ") + TTF_GetError());
}

UiFonts::~UiFonts() {
  std::lock_guard lock(LibraryLock());
  for (OpenFace& f : open_)
    if (f.font) TTF_CloseFont(f.font);
  if (ttfReady_) TTF_Quit();
}

// The caller ensures pos < s.size(). At least one byte is consumed, so a loop over the text ends.
// Example: E4 B8 AD starts as 4, becomes 0x138, then 0x4E2D.
char32_t UiFonts::NextCodePoint(std::string_view s, std::size_t& pos) {
  const auto c = static_cast<unsigned char>(s[pos]);
  ++pos;
  if (c < 0x80) return c;
  // The lead byte gives the length and the range the second byte must lie in; everything else is refused
  // here, so no overlong form can pass for an ASCII character such as '/'.
  int extra;
  unsigned char lo = 0x80, hi = 0xBF;
  char32_t cp;
  if (c >= 0xC2 && c <= 0xDF) {
    extra = 1, cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    extra = 2, cp = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;  // overlong below U+0800
    if (c == 0xED) hi = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    extra = 3, cp = c & 0x07;
    if (c == 0xF0) lo = 0x90;  // overlong below U+10000
    if (c == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    return 0xFFFD;
  }
  for (int i = 0; i < extra; ++i) {
    if (pos >= s.size()) return 0xFFFD;
    const auto d = static_cast<unsigned char>(s[pos]);
    // The offending byte is not consumed, so it is decoded afresh: E4 B8 41 gives U+FFFD and then
    // 'A'.
    if (d < (i == 0 ? lo : 0x80) || d > (i == 0 ? hi : 0xBF)) return 0xFFFD;
    cp = (cp << 6) | (d & 0x3F);
    ++pos;
  }
  return cp;
}

char32_t DrawnCodePoint(_TTF_Font* font, char32_t cp) {
  if (cp == '\n' || cp == '\r') return 0;
  // Zero-width joiner and non-joiner, variation selectors, emoji skin tones, tag characters.
  if ((cp >= 0x200B && cp <= 0x200F) || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0000 && cp <= 0xE01EF) ||
      (cp >= 0x1F3FB && cp <= 0x1F3FF))
    return 0;
  if (!font || TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) return cp;
  return TTF_GlyphIsProvided32(font, 0xFFFD) ? 0xFFFD : '?';
}

// Slots are never removed or reordered, which keeps the cached keys valid.
int UiFonts::FaceSlot(const UiFontFace& face) {
  for (std::size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i] == face) return static_cast<int>(i);
  faces_.push_back(face);
  open_.emplace_back();
  return static_cast<int>(faces_.size() - 1);
}

_TTF_Font* UiFonts::FontAt(int slot, int size) {
  OpenFace& f = open_[slot];
  if (!f.tried) {
    f.tried = true;
    const UiFontFace& face = faces_[slot];
    if (ttfReady_) {
      UiFontFace file = LocateFontFace(face);
      std::lock_guard lock(LibraryLock());
      f.font = TTF_OpenFontIndex(file.file.c_str(), size, file.face);
    }
    if (f.font) {
      TTF_SetFontKerning(f.font, 0);
      f.size = size;
    } else if (log_) {
      log_->Warning("UI fonts: cannot open " + face.file + " face " + std::to_string(face.face) + " (" +
                    (ttfReady_ ? TTF_GetError() : "no SDL_ttf") + "); text sizes are estimates");
    }
  }
  if (f.font && f.size != size) {
    if (TTF_SetFontSize(f.font, size) != 0) return nullptr;
    f.size = size;
  }
  return f.font;
}

float UiFonts::Advance(const UiFontFace& face, char32_t cp, int size) {
  int slot = FaceSlot(face);
  size = std::clamp(size, 1, kMaxSize);
  auto key = AdvanceKey(slot, size, cp);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  _TTF_Font* font = FontAt(slot, size);
  float adv;
  int minx, maxx, miny, maxy, a = 0;
  const char32_t drawn = DrawnCodePoint(font, cp);
  if (drawn == 0) {
    adv = 0;
  } else if (font &&
             TTF_GlyphMetrics32(font, static_cast<Uint32>(drawn), &minx, &maxx, &miny, &maxy, &a) == 0) {
    adv = static_cast<float>(a);
  } else {
    // At size 24 an ASCII character counts as 12 and any other as 24.
    adv = size * (cp < 0x80 ? 0.5f : 1.0f);
  }
  advances_.emplace(key, adv);
  return adv;
}

float UiFonts::MeasureWidth(const UiFontFace& face, std::string_view utf8, int size) {
  float w = 0;
  for (std::size_t pos = 0; pos < utf8.size();) w += Advance(face, NextCodePoint(utf8, pos), size);
  return w;
}

UiLineMetrics UiFonts::LineMetrics(const UiFontFace& face, int size) {
  const int slot = FaceSlot(face);
  size = std::clamp(size, 1, kMaxSize);
  // One lookup both finds and reserves the entry; a fresh one is filled in below, with estimates
  // of 16 and 25 at size 20 when there is no font.
  auto [it, fresh] = metrics_.try_emplace(SizedKey(slot, size));
  UiLineMetrics& m = it->second;
  if (!fresh) return m;
  if (_TTF_Font* font = FontAt(slot, size)) {
    m.ascent = static_cast<float>(TTF_FontAscent(font));
    m.lineHeight = static_cast<float>(TTF_FontLineSkip(font));
  } else {
    m.ascent = size * 0.8f;
    m.lineHeight = size * 1.25f;
  }
  return m;
}

bool UiFonts::IsReal(const UiFontFace& face) {
  // This may leave the face at size 24; the next measurement that needs the font sets its own
  // size.
  return FontAt(FaceSlot(face), 24) != nullptr;
}

bool UiFonts::Draws(const UiFontFace& face, char32_t codePoint) {
  if (codePoint < 0x20 || codePoint == 0x7F || codePoint == 0xFFFD) return false;
  _TTF_Font* font = FontAt(FaceSlot(face), 24);
  return !font || DrawnCodePoint(font, codePoint) == codePoint;
}

}  // namespace duv
