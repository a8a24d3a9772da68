#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DebugLines.h"
#include "platform/render/Window.h"
#include "platform/render/detail/FrameDigest.h"
#include "platform/render/detail/GlBackend.h"
#include "platform/render/detail/Shaders.h"
#include "platform/ui/UiRoot.h"

namespace duv {

namespace detail {

View MakeView(Vec3 pos, Quat rot, float fovY, float aspect, float nearZ, float farZ) {
  View v;
  Mat4 view = Mat4::TRS(pos, rot, Vec3::One()).Inverse();
  v.viewProj = Mat4::Perspective(fovY, aspect, nearZ, farZ) * view;
  v.position = pos;
  v.forward = rot * Vec3::Forward();
  v.right = rot * Vec3::Right();
  v.up = rot * Vec3::Up();
  v.fieldOfView = fovY;
  return v;
}

GlBackend::GlBackend(Window& window, const RenderDef& def) : window_(window), def_(def) {}

GlBackend::~GlBackend() {
  window_.MakeCurrent();
  if (lastFrameDone_) glDeleteSync(lastFrameDone_);
  if (effectVao_) glDeleteVertexArrays(1, &effectVao_);
  if (effectVbo_) glDeleteBuffers(1, &effectVbo_);
}

bool GlBackend::Init(std::string* error) {
  window_.MakeCurrent();
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string renderer = name ? name : "";
  bool software = renderer.find("llvmpipe") != std::string::npos ||
                  renderer.find("softpipe") != std::string::npos ||
                  renderer.find("swrast") != std::string::npos;
  if (def_.msaaSamples < 0) def_.msaaSamples = software ? 0 : 4;
  if (def_.perPixelLighting < 0) def_.perPixelLighting = software ? 0 : 1;
  if (def_.sceneRows < 0) def_.sceneRows = software ? 960 : 0;
  if (!meshProgram_.Build(MeshVertexSource(false).c_str(), MeshFragmentSource(false).c_str(), error))
    return false;
  if (!vertexLitProgram_.Build(MeshVertexSource(true).c_str(), MeshFragmentSource(true).c_str(), error))
    return false;
  if (!vertexLitClearProgram_.Build(MeshVertexSource(true).c_str(), MeshFragmentSource(true, false).c_str(),
                                    error))
    return false;
  if (!effectProgram_.Build(kEffectVertex, kEffectFragment, error)) return false;
  if (!uiPass_.Init(error)) return false;
  uiPass_.specialise = def_.uiProgramsByShape;
  atlas_ = std::make_unique<GlyphAtlas>();
  glGenVertexArrays(1, &effectVao_);
  glBindVertexArray(effectVao_);
  glGenBuffers(1, &effectVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
  const GLsizei stride = sizeof(EffectVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

void GlBackend::TargetSize(int& w, int& h) const {
  if (def_.targetWidth > 0 && def_.targetHeight > 0) {
    w = def_.targetWidth;
    h = def_.targetHeight;
    return;
  }
  // The whole window: the scene fills the bands beside or above and below the design surface.
  w = std::max(1, window_.drawableWidth());
  h = std::max(1, window_.drawableHeight());
}

void GlBackend::UseFrameLighting() {
  litProgram_ = def_.perPixelLighting ? &meshProgram_ : &vertexLitProgram_;
  fogFreeProgram_ = def_.perPixelLighting ? nullptr : &vertexLitClearProgram_;
  useFarMeshes_ = true;
}

void GlBackend::UsePictureLighting() {
  litProgram_ = &meshProgram_;
  fogFreeProgram_ = nullptr;
  useFarMeshes_ = false;
}

bool GlBackend::DrawsIntoWindow() const {
  return def_.present && def_.msaaSamples <= 1 && !(def_.targetWidth > 0 && def_.targetHeight > 0);
}

bool GlBackend::UseOffscreenTarget() {
  int w = 0, h = 0;
  TargetSize(w, h);
  if (!target_.Ensure(w, h, def_.msaaSamples)) return false;
  target_.BindForDrawing();
  surface_ = {0, 0, 0, target_.width(), target_.height()};
  return true;
}

void GlBackend::UseWindow() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  surface_ = {0, 0, 0, std::max(1, window_.drawableWidth()), std::max(1, window_.drawableHeight())};
}

namespace {
Surface DesignBox(const Surface& full) {
  // The design surface as large as fits, centred; the letterbox counts from the top, the framebuffer's rows
  // from the bottom.
  Letterbox box = Letterbox::Fit(static_cast<float>(full.width), static_cast<float>(full.height));
  int x0 = static_cast<int>(std::lround(box.x));
  int x1 = static_cast<int>(std::lround(box.x + box.width));
  int y0 = full.height - static_cast<int>(std::lround(box.y + box.height));
  int y1 = full.height - static_cast<int>(std::lround(box.y));
  return {full.framebuffer, full.x + x0, full.y + y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}
}  // namespace

void GlBackend::RenderFrame(Engine& engine, const ImageRegistry& images, const SceneLighting& light) {
  window_.MakeCurrent();
  UseFrameLighting();
  lastIntoWindow_ = DrawsIntoWindow();
  if (lastIntoWindow_) {
    UseWindow();
  } else if (!UseOffscreenTarget()) {
    return;
  }
  // The developer panels draw over every frame, so a frame under them is always drawn.
  const bool exposed = window_.TakeExposed();
  const bool drawn = DrawFrame(engine, images, light, !exposed && !def_.beforeSwap);
  stats_.frames++;
  if (stats_.frames % 120 == 0) meshes_.Collect();
  if (!drawn) {
    // The same picture as the last frame's, which the window still shows: nothing to draw or swap.
    stats_.repeatedFrames++;
    return;
  }
  hasFrame_ = true;
  if (!lastIntoWindow_) {
    target_.Resolve();
    CopyTargetToWindow();
  }
  Swap();
  if (def_.waitForGpu) glFinish();
  WaitForFrameBefore();
}

void GlBackend::WaitForFrameBefore() {
#ifndef __EMSCRIPTEN__  // a browser paces frames itself, and WebGL cannot wait on a fence
  GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (lastFrameDone_) {
    constexpr GLuint64 kOneSecond = 1'000'000'000;
    glClientWaitSync(lastFrameDone_, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
    glDeleteSync(lastFrameDone_);
  }
  lastFrameDone_ = done;
#endif
}

bool GlBackend::DrawFrame(Engine& engine, const ImageRegistry& images, const SceneLighting& light,
                          bool unlessUnchanged) {
  stats_.drawCalls = 0;
  stats_.triangles = 0;
  stats_.targetWidth = surface_.width;
  stats_.targetHeight = surface_.height;
  stats_.msaaSamples = lastIntoWindow_ ? 0 : target_.samples();
  uiPass_.ResetCounters();
  images_.SetRegistry(&images);
  atlas_->BeginFrame();
  stats_.glyphAtlasSize = atlas_->size();

  View view;
  const Camera* cam = engine.mainCamera();
  if (cam) {
    const Transform& ct = cam->gameObject().transform();
    view = MakeView(ct.position(), ct.rotation(), cam->fieldOfView, kDesignWidth / kDesignHeight,
                    cam->nearClip, cam->farClip);
    view.clearColor = cam->clearColor;
    view.fog = true;
  }
  // The UI keeps to the design surface; the scene's camera sees, inside it, what it would see on a 9:16
  // screen, and more of the same scene across the bands around it.
  const Surface window = surface_;
  // A target of a size of its own (tests, pictures) is all design surface, as the caller sized it.
  const bool ownSize = def_.targetWidth > 0 && def_.targetHeight > 0;
  const Surface design = ownSize ? window : DesignBox(window);
  View sceneView = view;
  {
    Mat4 widen = Mat4::Identity();
    widen.at(0, 0) = static_cast<float>(design.width) / static_cast<float>(window.width);
    widen.at(1, 1) = static_cast<float>(design.height) / static_cast<float>(window.height);
    sceneView.viewProj = widen * view.viewProj;
  }
  UiRoot* ui = engine.Find<UiRoot>();
  uiBatch_.Clear();
  hosted_.clear();
  surface_ = design;
  uiWindow_ = window;
  if (ui) PaintScreenUi(engine, *ui, view);
  surface_ = window;
  // An opaque box over the whole window (an ad, a full-screen panel) hides the scene and the UI under it:
  // neither is drawn.
  bool covered = false;
  if (ui && !def_.drawHidden) {
    const UiRect& b = screenBleed_;
    covered = b.width > 0 ? uiBatch_.DropCovered({b.x, b.y}, {b.x + b.width, b.y + b.height})
                          : uiBatch_.DropCovered({0, 0}, {ui->width(), ui->height()});
  }
  const bool scene = cam && !covered;

  items_.Clear();
  if (scene) {
    for (const auto& root : engine.roots()) GatherScene(*root, false, items_, &hosted_);
    if (const DebugLines* debug = engine.Find<DebugLines>()) items_.lines = debug->lines();
  }

  const std::optional<std::uint64_t> digest = DigestFrame(
      items_, uiBatch_, {cam ? &view : nullptr, &light, window.width, window.height, images.changes()});
  const bool same = digest && lastDigest_ && *digest == *lastDigest_ && hasFrame_;
  if (!fullScene_) lastDigest_ = digest;
  if (unlessUnchanged && same) return false;

  // The scene drawn smaller goes into its own target first; the screen's UI is painted for the full surface
  // above, and drawn at that size after the scene has been stretched onto it.
  const Surface full = surface_;
  GLint fullFramebuffer = 0;
  // (Not into a multisampled target: a blit cannot write one.)
  const bool scaled = scene && !fullScene_ && !(cam && cam->fullResolution) && def_.sceneRows > 0 &&
                      full.height > def_.sceneRows && (lastIntoWindow_ || target_.samples() <= 1);
  if (scaled) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fullFramebuffer);
    const float s = static_cast<float>(def_.sceneRows) / static_cast<float>(full.height);
    const int w = std::max(1, static_cast<int>(std::lround(full.width * s)));
    if (sceneTarget_.Ensure(w, def_.sceneRows, 0)) {
      sceneTarget_.BindForDrawing();
      surface_ = {0, 0, 0, w, def_.sceneRows};
    }
  }
  stats_.sceneWidth = surface_.width;
  stats_.sceneHeight = surface_.height;
  lastScaled_ = surface_.width != full.width || surface_.height != full.height;

  glViewport(surface_.x, surface_.y, surface_.width, surface_.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(surface_.x, surface_.y, surface_.width, surface_.height);
  glDepthMask(GL_TRUE);
  // Without a camera there is no scene for the bands: they keep the bar colour.
  const Vec4 bands = cam ? view.clearColor : def_.barColor;
  glClearColor(bands.x, bands.y, bands.z, 1.0f);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!cam && (design.width != window.width || design.height != window.height)) {
    glScissor(design.x, design.y, design.width, design.height);
    glClearColor(view.clearColor.x, view.clearColor.y, view.clearColor.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  const double now = engine.time().time();
  if (scene) {
    flushAfterOpaque_ = true;
    DrawOpaqueAndEffects(items_, sceneView, light, now, true);
    flushAfterOpaque_ = false;
    if (ui) DrawWorldPanels(items_, sceneView, *ui);
    DrawTransparent(items_, sceneView, light);
  }
  if (surface_.width != full.width || surface_.height != full.height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_.resolvedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(fullFramebuffer));
    // Whole multiples stretch by repeating pixels, which a software rasteriser does at a fraction of the
    // cost of filtering (a sixth of a 1080 × 1920 frame).
    const bool whole = full.width % surface_.width == 0 && full.height % surface_.height == 0;
    glBlitFramebuffer(0, 0, surface_.width, surface_.height, full.x, full.y, full.x + full.width,
                      full.y + full.height, GL_COLOR_BUFFER_BIT, whole ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(fullFramebuffer));
    surface_ = full;
  }
  surface_ = design;
  if (ui) DrawScreenUi(*ui, light, now);
  surface_ = window;
  stats_.drawCalls += uiPass_.drawCalls();
  return true;
}

void GlBackend::CopyTargetToWindow() {
  if (!def_.present) return;
  Surface from = surface_;
  UseWindow();
  bool same = surface_.width == from.width && surface_.height == from.height;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.resolvedFramebuffer());
  glBlitFramebuffer(0, 0, from.width, from.height, surface_.x, surface_.y, surface_.x + surface_.width,
                    surface_.y + surface_.height, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  surface_ = from;
}

void GlBackend::Swap() {
  if (!def_.present) return;
  if (def_.beforeSwap) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    def_.beforeSwap();
  }
  window_.Present();
}

void GlBackend::ReadPixels(const RenderTarget& target, Image& out, bool opaque) {
  out = Image(target.width(), target.height());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.resolvedFramebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> rows(out.pixels.size());
  glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
  for (int y = 0; y < out.height; ++y)
    std::copy_n(&rows[static_cast<std::size_t>(out.height - 1 - y) * stride], stride, out.at(0, y));
  if (opaque)
    for (std::size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
}

bool GlBackend::ReadFrame(Engine& engine, const ImageRegistry& images, const SceneLighting& light,
                          Image& out) {
  if (!hasFrame_) return false;
  window_.MakeCurrent();
  if (lastIntoWindow_ || lastScaled_) {
    // The window's picture is gone after the swap, and a scene drawn smaller is not the picture to keep:
    // the same scene is drawn again, off screen, at the full size. Drawing changes nothing in the scene, so
    // it is the same picture.
    if (!UseOffscreenTarget()) return false;
    UseFrameLighting();
    fullScene_ = true;
    DrawFrame(engine, images, light);
    fullScene_ = false;
    target_.Resolve();
  }
  ReadPixels(target_, out, true);
  return true;
}

// The pictures' multisampled target (2.3 MB at 256²) is only needed while pictures are made.
void GlBackend::PicturesDone() {
  window_.MakeCurrent();
  objectTarget_.Release();
}

Image GlBackend::RenderObject(const GameObject& object, int width, int height, const ImageCamera& camera,
                              const SceneLighting& light) {
  window_.MakeCurrent();
  // Pictures are made a few times, not every frame: they always get smooth edges and lighting.
  if (!objectTarget_.Ensure(width, height, 4)) return {};
  UsePictureLighting();
  SceneItems items;
  GatherScene(object, true, items);

  float aspect = static_cast<float>(width) / static_cast<float>(height);
  View view;
  if (camera.fit) {
    Bounds b;
    for (const auto* list : {&items.opaque, &items.transparent})
      for (const MeshItem& it : *list) b.Add(meshes_.Get(it.renderer->mesh).bounds.Transformed(it.model));
    if (b.empty()) b.Add(object.transform().position());
    Vec3 c = b.center();
    Quat rot = Quat::Euler(camera.pitch, camera.yaw, 0);
    Vec3 fwd = rot * Vec3::Forward(), right = rot * Vec3::Right(), up = rot * Vec3::Up();
    float tanY = std::tan(0.5f * camera.fieldOfView * kDeg2Rad), tanX = tanY * aspect;
    // The nearest camera distance at which every corner of the box is in the picture, with the margin.
    float dist = 1e-3f, reach = 1e-3f;
    for (int i = 0; i < 8; ++i) {
      Vec3 p =
          Vec3{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z} - c;
      float x = std::fabs(Dot(p, right)), y = std::fabs(Dot(p, up)), z = Dot(p, fwd);
      dist = std::max({dist, x * camera.margin / tanX - z, y * camera.margin / tanY - z});
      reach = std::max(reach, p.Length());
    }
    view = MakeView(c - fwd * dist, rot, camera.fieldOfView, aspect, std::max(0.01f, dist - 2 * reach),
                    dist + 2 * reach);
  } else {
    view =
        MakeView(camera.position, Quat::Euler(camera.eulerAngles), camera.fieldOfView, aspect, 0.05f, 200.0f);
  }

  objectTarget_.BindForDrawing();
  glDepthMask(GL_TRUE);
  glClearColor(camera.clearColor.x, camera.clearColor.y, camera.clearColor.z, camera.clearColor.w);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawOpaqueAndEffects(items, view, light, 0.0, false);
  DrawTransparent(items, view, light);
  objectTarget_.Resolve();

  Image out;
  ReadPixels(objectTarget_, out, false);
  // Multisampled edges blend towards the clear colour: undo that so the image is straight alpha.
  const float clear[3] = {camera.clearColor.x * 255.0f, camera.clearColor.y * 255.0f,
                          camera.clearColor.z * 255.0f};
  for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
    float a = out.pixels[i + 3] / 255.0f;
    if (a <= 0.0f || a >= 1.0f) continue;
    for (int k = 0; k < 3; ++k) {
      float straight = (static_cast<float>(out.pixels[i + k]) - clear[k] * (1.0f - a)) / a;
      out.pixels[i + k] = static_cast<std::uint8_t>(std::clamp(straight + 0.5f, 0.0f, 255.0f));
    }
  }
  return out;
}

}  // namespace detail

std::unique_ptr<RenderBackend> MakeGlRenderBackend(Window& window, const RenderDef& def, std::string* error) {
  auto backend = std::make_unique<detail::GlBackend>(window, def);
  if (!backend->Init(error)) return nullptr;
  return backend;
}

}  // namespace duv
