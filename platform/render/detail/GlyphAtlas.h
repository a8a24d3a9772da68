// Glyphs rasterised on demand from the UI's font files through SDL2_ttf into one GPU texture.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace duv::detail {

struct Glyph {
  bool drawable = false;  // false for blanks and code points the font lacks
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int width = 0, height = 0;  // pixels at the rasterised size
  int left = 0;               // from the pen position, pixels
  int top = 0;                // from the line's top (baseline − ascent), pixels
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 2048;

  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Starts a frame: an atlas that filled up during the last frame is emptied and refilled from now on.
  void BeginFrame();
  // The glyph of `codePoint` from face `face` of `file` at `pixelSize`, rasterised now if needed.
  const Glyph& Get(const std::string& file, int face, int pixelSize, char32_t codePoint);
  // Ascent of the face at that size, pixels (the baseline's distance below the line's top).
  int Ascent(const std::string& file, int face, int pixelSize);
  GLuint texture() const { return texture_; }
  std::size_t glyphCount() const { return glyphs_.size(); }

 private:
  _TTF_Font* Font(const std::string& file, int face, int pixelSize);
  bool Place(int w, int h, int& x, int& y);

  GLuint texture_ = 0;
  bool ttf_ = false;
  bool full_ = false;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  std::unordered_map<std::string, int> fileSlots_;       // "file#face" to a slot
  std::unordered_map<std::uint64_t, _TTF_Font*> fonts_;  // (slot, size)
  std::unordered_map<std::uint64_t, Glyph> glyphs_;      // (slot, size, code point)
  std::vector<std::uint8_t> scratch_;
};

}  // namespace duv::detail
