// Draws UiBatches with OpenGL ES 3: the UI program, streamed vertices, scissors, and the textures of
// registered images (uploaded when first shown and again when their image changes).
#pragma once

#include <epoxy/gl.h>

#include <functional>
#include <map>
#include <string>

#include "platform/render/Image.h"
#include "platform/render/detail/GlProgram.h"
#include "platform/render/detail/UiBatch.h"
#include "platform/render/detail/UiPainter.h"

namespace duv::detail {

class GlImageCache : public UiPictureSource {
 public:
  ~GlImageCache() override;
  void SetRegistry(const ImageRegistry* registry) { registry_ = registry; }
  UiPicture Find(std::string_view url, std::string_view picture) override;

 private:
  struct Entry {
    GLuint texture = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
  };
  bool Lookup(std::string_view key, UiPicture& out);
  const ImageRegistry* registry_ = nullptr;
  std::map<std::string, Entry, std::less<>> textures_;
};

class GlUiPass {
 public:
  using HostedDrawer = std::function<void(const UiCommand& hosted, const Mat4& passMatrix)>;

  GlUiPass() = default;
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  bool Init(std::string* error);
  // Draws `batch` through `matrix` (pass space to clip space). `depthTest` for panels in the world.
  // Hosted commands are handed to `hosted`, which draws the object and returns GL to the state it found.
  // Clip rectangles are in the surface's pixels; (`originX`, `originY`) is the surface's corner in the
  // framebuffer.
  void Draw(const UiBatch& batch, const Mat4& matrix, bool depthTest, const HostedDrawer& hosted,
            int originX = 0, int originY = 0);
  int drawCalls() const { return drawCalls_; }
  // Off: every quad goes through the general program (tests compare the two pictures).
  bool specialise = true;
  void ResetCounters() { drawCalls_ = 0; }

 private:
  void SetState(bool depthTest);
  // The program for a command's shapes: the one-kind program where its quads are all of one kind, made
  // when first needed, else the general one.
  void UseProgramFor(unsigned shapes, const Mat4& matrix);
  GlProgram program_;
  GLint uMatrix_ = -1, uTexture_ = -1;
  struct OneKind {
    GlProgram program;
    bool tried = false, built = false;
  };
  OneKind oneKind_[4];
  int current_ = -1;  // the program in use: -1 the general one, else the kind
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  int drawCalls_ = 0;
};

}  // namespace duv::detail
