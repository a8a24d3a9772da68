#include "platform/render/detail/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/LibraryLock.h"
#include "platform/ui/UiFontFile.h"
#include "platform/ui/UiFonts.h"

namespace duv::detail {

namespace {

std::uint64_t GlyphKey(int slot, int size, char32_t cp) {
  return (static_cast<std::uint64_t>(slot) << 48) | (static_cast<std::uint64_t>(size) << 32) | cp;
}

}  // namespace

GlyphAtlas::GlyphAtlas() {
  {
    std::lock_guard lock(LibraryLock());
    ttf_ = TTF_Init() == 0;
  }
  glGenTextures(1, &texture_);
  Allocate();
}

// Left unfilled: every texel a glyph's quad can sample is written with the glyph (its clear border
// included), so no zeros are built here for the driver to copy.
void GlyphAtlas::Allocate() {
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
  std::lock_guard lock(LibraryLock());
  for (OpenFace& f : fonts_)
    if (f.font) TTF_CloseFont(f.font);
  if (ttf_) TTF_Quit();
}

void GlyphAtlas::BeginFrame() {
  if (!full_) return;
  full_ = false;
  if (size_ < kMaxSize) {
    size_ *= 2;
    Allocate();
  }
  glyphs_.clear();
  penX_ = penY_ = 1;
  rowHeight_ = 0;
}

_TTF_Font* GlyphAtlas::Font(const std::string& file, int face, int size) {
  std::string name = file + "#" + std::to_string(face);
  auto [slotIt, added] = fileSlots_.emplace(name, static_cast<int>(fileSlots_.size()));
  if (added) {
    UiFontFace found = LocateFontFace(UiFontFace{file, face});
    TTF_Font* f = nullptr;
    if (ttf_) {
      std::lock_guard lock(LibraryLock());
      f = TTF_OpenFontIndex(found.file.c_str(), size, found.face);
    }
    if (f) TTF_SetFontKerning(f, 0);
    fonts_.push_back({f, size});
  }
  OpenFace& f = fonts_[static_cast<std::size_t>(slotIt->second)];
  if (f.font && f.size != size) {
    if (TTF_SetFontSize(f.font, size) != 0) return nullptr;
    f.size = size;
  }
  return f.font;
}

int GlyphAtlas::Ascent(const std::string& file, int face, int size) {
  TTF_Font* f = Font(file, face, size);
  return f ? TTF_FontAscent(f) : size * 4 / 5;
}

// Places a w × h glyph with a clear texel on each side (its border, which linear filtering reads), shared
// with its neighbours.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (penX_ + w + 1 > size_) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + h + 1 > size_ || w + 2 > size_) {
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
      const int bw = g.width + 2, bh = g.height + 2;  // with its clear border
      scratch_.assign(static_cast<std::size_t>(bw) * bh, 0);
      for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) scratch_[(y + 1) * bw + x + 1] = alpha(minX + x, minY + y);
      glBindTexture(GL_TEXTURE_2D, texture_);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, ax - 1, ay - 1, bw, bh, GL_RED, GL_UNSIGNED_BYTE, scratch_.data());
      g.drawable = true;
      g.left = minX;
      g.top = minY;
      g.u0 = static_cast<float>(ax) / size_;
      g.v0 = static_cast<float>(ay) / size_;
      g.u1 = static_cast<float>(ax + g.width) / size_;
      g.v1 = static_cast<float>(ay + g.height) / size_;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  if (full_) return kBlank;
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace duv::detail
