#include "platform/render/detail/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/ui/UiFontFile.h"
#include "platform/ui/UiFonts.h"

namespace duv::detail {

namespace {

std::uint64_t FontKey(int slot, int size) {
  return (static_cast<std::uint64_t>(slot) << 16) | size;
}
std::uint64_t GlyphKey(int slot, int size, char32_t cp) {
  return (static_cast<std::uint64_t>(slot) << 48) | (static_cast<std::uint64_t>(size) << 32) | cp;
}

}  // namespace

GlyphAtlas::GlyphAtlas() {
  ttf_ = TTF_Init() == 0;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  std::vector<std::uint8_t> zeros(static_cast<std::size_t>(kSize) * kSize, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (texture_) glDeleteTextures(1, &texture_);
  if (ttf_) TTF_Quit();
}

void GlyphAtlas::BeginFrame() {
  if (!full_) return;
  full_ = false;
  glyphs_.clear();
  penX_ = penY_ = 1;
  rowHeight_ = 0;
}

_TTF_Font* GlyphAtlas::Font(const std::string& file, int face, int size) {
  std::string name = file + "#" + std::to_string(face);
  auto [slotIt, added] = fileSlots_.emplace(name, static_cast<int>(fileSlots_.size()));
  (void)added;
  std::uint64_t key = FontKey(slotIt->second, size);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  UiFontFace found = LocateFontFace(UiFontFace{file, face});
  TTF_Font* f = ttf_ ? TTF_OpenFontIndex(found.file.c_str(), size, found.face) : nullptr;
  if (f) TTF_SetFontKerning(f, 0);
  fonts_.emplace(key, f);
  return f;
}

int GlyphAtlas::Ascent(const std::string& file, int face, int size) {
  TTF_Font* f = Font(file, face, size);
  return f ? TTF_FontAscent(f) : size * 4 / 5;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (penX_ + w + 1 > kSize) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + h + 1 > kSize || w + 2 > kSize) {
    full_ = true;
    return false;
  }
  x = penX_;
  y = penY_;
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

const Glyph& GlyphAtlas::Get(const std::string& file, int face, int size, char32_t cp) {
  static const Glyph kBlank;
  TTF_Font* font = Font(file, face, size);
  int slot = fileSlots_[file + "#" + std::to_string(face)];
  std::uint64_t key = GlyphKey(slot, size, cp);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  if (full_) return kBlank;  // nothing more fits this frame; the next frame starts a fresh atlas

  Glyph g;
  // A character the font lacks draws as the one replacement the text's width was measured with.
  const char32_t drawn = font ? DrawnCodePoint(font, cp) : 0;
  SDL_Surface* raw =
      drawn ? TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(drawn), SDL_Color{255, 255, 255, 255})
            : nullptr;
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (s) {
    // Trim to the inked pixels so blanks take no room and the atlas holds more.
    int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
    SDL_LockSurface(s);
    auto alpha = [&](int x, int y) {
      return static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
    };
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if (alpha(x, y)) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
    int ax = 0, ay = 0;
    if (maxX >= minX && Place(maxX - minX + 1, maxY - minY + 1, ax, ay)) {
      g.width = maxX - minX + 1;
      g.height = maxY - minY + 1;
      scratch_.resize(static_cast<std::size_t>(g.width) * g.height);
      for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) scratch_[y * g.width + x] = alpha(minX + x, minY + y);
      glBindTexture(GL_TEXTURE_2D, texture_);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, ax, ay, g.width, g.height, GL_RED, GL_UNSIGNED_BYTE, scratch_.data());
      g.drawable = true;
      g.left = minX;
      g.top = minY;
      g.u0 = static_cast<float>(ax) / kSize;
      g.v0 = static_cast<float>(ay) / kSize;
      g.u1 = static_cast<float>(ax + g.width) / kSize;
      g.v1 = static_cast<float>(ay + g.height) / kSize;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  if (full_) return kBlank;
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace duv::detail
