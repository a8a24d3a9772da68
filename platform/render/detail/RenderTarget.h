// An off-screen colour + depth target, multisampled when asked, with a resolved single-sample copy.
#pragma once

#include <epoxy/gl.h>

namespace duv::detail {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // (Re)makes the target when the size or sample count changed. False when the driver refuses.
  bool Ensure(int width, int height, int samples);
  // Binds the framebuffer to draw into, with the viewport covering it.
  void BindForDrawing() const;
  // Makes the resolved copy current (a no-op without multisampling). Leaves it bound for reading.
  void Resolve() const;
  // The framebuffer holding the finished picture, for reading pixels or blitting.
  GLuint resolvedFramebuffer() const { return resolveFbo_ ? resolveFbo_ : drawFbo_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }
  // Frees the buffers; the next Ensure makes them again.
  void Release();

 private:
  int width_ = 0, height_ = 0, samples_ = -1;
  GLuint drawFbo_ = 0, colorRb_ = 0, depthRb_ = 0;
  GLuint resolveFbo_ = 0, resolveRb_ = 0;
};

}  // namespace duv::detail
