#include "platform/ui/UiFonts.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace duv {

namespace {
constexpr int kMaxSize = 2048;
std::uint64_t SizedKey(int slot, int size) {
  return (static_cast<std::uint64_t>(slot) << 16) | size;
}
std::uint64_t AdvanceKey(int slot, int size, char32_t cp) {
  return (static_cast<std::uint64_t>(slot) << 44) | (static_cast<std::uint64_t>(size) << 22) |
         (cp & 0x3FFFFF);
}
}  // namespace

UiFonts::UiFonts(Log* log) : log_(log) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_ && log_) log_->Warning(std::string("UI fonts: TTF_Init failed: ") + TTF_GetError());
}

UiFonts::~UiFonts() {
  for (auto& [key, s] : sized_)
    if (s.font) TTF_CloseFont(s.font);
  if (ttfReady_) TTF_Quit();
}

char32_t UiFonts::NextCodePoint(std::string_view s, std::size_t& pos) {
  unsigned char c = static_cast<unsigned char>(s[pos]);
  if (c < 0x80) {
    ++pos;
    return c;
  }
  int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || pos + extra >= s.size()) {
    ++pos;
    return 0xFFFD;
  }
  char32_t cp = c & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char d = static_cast<unsigned char>(s[pos + i]);
    if ((d & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (d & 0x3F);
  }
  pos += extra + 1;
  return cp;
}

int UiFonts::FaceSlot(const UiFontFace& face) {
  for (std::size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i] == face) return static_cast<int>(i);
  faces_.push_back(face);
  faceFailed_.push_back(false);
  return static_cast<int>(faces_.size() - 1);
}

UiFonts::Sized& UiFonts::Get(int slot, int size) {
  size = std::clamp(size, 1, kMaxSize);
  auto [it, fresh] = sized_.try_emplace(SizedKey(slot, size));
  Sized& s = it->second;
  if (!fresh) return s;
  const UiFontFace& face = faces_[slot];
  if (ttfReady_ && !faceFailed_[slot]) s.font = TTF_OpenFontIndex(face.file.c_str(), size, face.face);
  if (s.font) {
    TTF_SetFontKerning(s.font, 0);
    s.metrics.ascent = static_cast<float>(TTF_FontAscent(s.font));
    s.metrics.lineHeight = static_cast<float>(TTF_FontLineSkip(s.font));
  } else {
    if (!faceFailed_[slot] && log_)
      log_->Warning("UI fonts: cannot open " + face.file + " face " + std::to_string(face.face) + " (" +
                    (ttfReady_ ? TTF_GetError() : "no SDL_ttf") + "); text sizes are estimates");
    faceFailed_[slot] = true;
    s.metrics.ascent = size * 0.8f;
    s.metrics.lineHeight = size * 1.25f;
  }
  return s;
}

float UiFonts::Advance(const UiFontFace& face, char32_t cp, int size) {
  int slot = FaceSlot(face);
  size = std::clamp(size, 1, kMaxSize);
  auto key = AdvanceKey(slot, size, cp);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  Sized& s = Get(slot, size);
  float adv;
  int minx, maxx, miny, maxy, a = 0;
  if (cp == '\n' || cp == '\r') {
    adv = 0;
  } else if (s.font &&
             TTF_GlyphMetrics32(s.font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &a) == 0) {
    adv = static_cast<float>(a);
  } else {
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
  return Get(FaceSlot(face), size).metrics;
}

bool UiFonts::IsReal(const UiFontFace& face) {
  return Get(FaceSlot(face), 24).font != nullptr;
}

}  // namespace duv
