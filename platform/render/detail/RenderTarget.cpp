/*
 * Owns an off-screen framebuffer and, when multisampled, a second one that receives the averaged
 * colour. Ensure comes first each time the size or sample count may have changed, then
 * BindForDrawing, the drawing itself, and Resolve before the picture is read. The ids double as
 * state: a zero `resolveFbo_` means the drawing framebuffer is itself the finished picture.
 */
#include "platform/render/detail/RenderTarget.h"

#include <algorithm>

namespace duv::detail {

RenderTarget::~RenderTarget() {
  Release();
}

void RenderTarget::Release() {
  if (drawFbo_) glDeleteFramebuffers(1, &drawFbo_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  GLuint rbs[3] = {colorRb_, depthRb_, resolveRb_};
  for (GLuint rb : rbs)
    if (rb) glDeleteRenderbuffers(1, &rb);
  drawFbo_ = colorRb_ = depthRb_ = resolveFbo_ = resolveRb_ = 0;
  width_ = height_ = 0;
  // No clamped sample count is -1, so the next Ensure cannot match and rebuilds.
  samples_ = -1;
}

bool RenderTarget::Ensure(int width, int height, int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Clamped before the comparison, so asking for 8 where the driver allows 4 matches the stored 4
  // next time. A request of 1 or less becomes 0.
  samples = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
  if (width == width_ && height == height_ && samples == samples_ && drawFbo_) return true;
  Release();
  width = std::max(width, 1);
  height = std::max(height, 1);

  glGenFramebuffers(1, &drawFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glGenRenderbuffers(1, &colorRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  // Zero samples gives ordinary single-sample storage, so one path serves both cases. Colour and
  // depth must use the same count for the framebuffer to be complete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  glGenRenderbuffers(1, &depthRb_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

  if (ok && samples > 1) {
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glGenRenderbuffers(1, &resolveRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb_);
    ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  // A rebuild leaves the default framebuffer bound, so BindForDrawing has to follow.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    // Ids are stored as they are made, so Release also frees a half-built target.
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  samples_ = samples;
  return true;
}

void RenderTarget::BindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() const {
  if (resolveFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // A multisample resolve needs equal rectangles and matching colour formats, hence RGBA8 on
    // both sides. Depth is not copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // After a multisample resolve the drawing binding is still the resolved copy; call
  // BindForDrawing before drawing more.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer());
}

}  // namespace duv::detail
