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
  // The texture starts small and doubles when a frame fills it, up to the largest size: the main screen's
  // glyphs fit in 512², a battle's twenty names in 1024².
  static constexpr int kFirstSize = 512;
  static constexpr int kMaxSize = 2048;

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
  int size() const { return size_; }

 private:
  _TTF_Font* Font(const std::string& file, int face, int pixelSize);
  bool Place(int w, int h, int& x, int& y);
  void Allocate();

  GLuint texture_ = 0;
  int size_ = kFirstSize;
  bool ttf_ = false;
  bool full_ = false;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  // One open face per font file, switched to the size asked for (a CJK face costs about 1.6 MB each time
  // its file is opened); glyphs are rasterised once and kept, so a switch costs only on a miss.
  struct OpenFace {
    _TTF_Font* font = nullptr;
    int size = 0;
  };
  std::unordered_map<std::string, int> fileSlots_;   // "file#face" to a slot
  std::vector<OpenFace> fonts_;                      // by slot
  std::unordered_map<std::uint64_t, Glyph> glyphs_;  // (slot, size, code point)
  std::vector<std::uint8_t> scratch_;
};

}  // namespace duv::detail
