// The GL ES 3 back-end's insides: one class whose members are spread over files by concern (the frame,
// the scene's meshes and effects, the UI).
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/render/GlRenderBackend.h"
#include "platform/render/detail/EffectGeometry.h"
#include "platform/render/detail/GlMeshCache.h"
#include "platform/render/detail/GlProgram.h"
#include "platform/render/detail/GlUiPass.h"
#include "platform/render/detail/GlyphAtlas.h"
#include "platform/render/detail/GroundProbe.h"
#include "platform/render/detail/RenderTarget.h"
#include "platform/render/detail/SceneGather.h"
#include "platform/render/detail/UiBatch.h"

namespace duv {
class UiRoot;
}

namespace duv::detail {

// A camera's view of a scene.
struct View {
  Mat4 viewProj;
  Vec3 position;
  Vec3 forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
  float fieldOfView = 60;  // vertical, degrees; 0 for an orthographic view
  Vec4 clearColor{0.08f, 0.09f, 0.12f, 1};
  bool fog = false;  // the scene's distance fog (the main camera's view only)
};

// A box on the screen in clip-space units (-1..1), for telling whether head bars overlap.
struct ScreenBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// Where a component drawn in the world through `toWorld` lands on the screen; an empty box behind the camera.
ScreenBox ProjectedBox(const Mat4& toWorld, Vec2 size, const Mat4& viewProj);
// True when more than `share` of `box` lies under one of `shown`.
bool MostlyCovered(const ScreenBox& box, const std::vector<ScreenBox>& shown, float share = 0.4f);

// Where a frame is drawn: a framebuffer and the rectangle of it (pixels, from the bottom left) that shows the
// design surface.
struct Surface {
  GLuint framebuffer = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

View MakeView(Vec3 pos, Quat rot, float fovY, float aspect, float nearZ, float farZ);

class GlBackend : public RenderBackend {
 public:
  GlBackend(Window& window, const RenderDef& def);
  ~GlBackend() override;
  bool Init(std::string* error);

  void RenderFrame(Engine& engine, const ImageRegistry& images, const SceneLighting& light) override;
  bool ReadFrame(Engine& engine, const ImageRegistry& images, const SceneLighting& light,
                 Image& out) override;
  Image RenderObject(const GameObject& object, int width, int height, const ImageCamera& camera,
                     const SceneLighting& light) override;
  RenderStats stats() const override { return stats_; }
  void PicturesDone() override;

 private:
  // ---- the frame (GlBackendFrame.cpp)
  void TargetSize(int& w, int& h) const;
  // Straight into the window, sparing a full-screen copy a frame (on a software rasteriser, a pass of its
  // own). Multisampling and a fixed target size need the off-screen target.
  bool DrawsIntoWindow() const;
  // The mesh programs and mesh detail of a frame, and those of a picture of an object (always the finest).
  void UseFrameLighting();
  void UsePictureLighting();
  // Draws the scene and the UI onto `surface_`, which is bound and cleared first. With `unlessUnchanged`, a
  // frame that would show what the last one drawn showed is not drawn (false).
  bool DrawFrame(Engine& engine, const ImageRegistry& images, const SceneLighting& light,
                 bool unlessUnchanged = false);
  bool UseOffscreenTarget();
  void UseWindow();
  void CopyTargetToWindow();
  void Swap();
  static void ReadPixels(const RenderTarget& target, Image& out, bool opaque);

  // ---- the scene (GlBackendScene.cpp)
  // Draws `items` in their order, leaving out those wholly outside the view. With `reorder` (opaque meshes)
  // and a fog-free program, those wholly nearer than the fog go first, through it.
  void DrawMeshes(const std::vector<MeshItem>& items, const View& view, const SceneLighting& light,
                  bool reorder);
  void DrawMeshesWith(GlProgram& program, const std::vector<MeshItem>& items, const View& view,
                      const SceneLighting& light);
  bool OutsideView(const MeshItem& item, const View& view);
  // Shadows (with `receivers`), trails and particles of `items`.
  void DrawEffects(const SceneItems& items, const std::vector<GroundReceiver>* receivers, const View& view,
                   double now);
  // Opaque meshes, then (with `effects`) ground shadows, trails and particles.
  void DrawOpaqueAndEffects(const SceneItems& items, const View& view, const SceneLighting& light, double now,
                            bool effects);
  void DrawTransparent(SceneItems& items, const View& view, const SceneLighting& light);

  // ---- the UI (GlBackendUi.cpp)
  // Paints the screen UI into uiBatch_ and notes the objects it hosts; before the scene, so they are skipped.
  void PaintScreenUi(Engine& engine, UiRoot& ui, const View& view);
  void DrawWorldPanels(const SceneItems& items, const View& view, UiRoot& ui);
  void DrawScreenUi(UiRoot& ui, const SceneLighting& light, double now);
  // The whole window in the screen UI's pixels, for a frame whose window has another shape than the design
  // surface: full-screen boxes reach out to it (UiPaintTarget::bleed). Empty when the two are the same.
  UiRect ScreenBleed(const UiRoot& ui) const;
  void DrawHosted(const UiCommand& cmd, const Mat4& passMatrix, const SceneLighting& light, double now);

  Window& window_;
  RenderDef def_;
  GlProgram meshProgram_, vertexLitProgram_, vertexLitClearProgram_, effectProgram_;
  GlProgram* litProgram_ = &meshProgram_;  // the lit mesh program the drawing uses: per pixel or per vertex
  GlProgram* fogFreeProgram_ = nullptr;    // its variant without fog, where one pays for fog per pixel
  std::vector<MeshItem> fogged_, clear_;
  bool useFarMeshes_ = true;       // off for pictures of objects
  bool flushAfterOpaque_ = false;  // the window's scene, not hosted objects or pictures
  GlMeshCache meshes_;
  RenderTarget target_, objectTarget_;
  RenderTarget sceneTarget_;  // the 3D scene of a frame drawn smaller (RenderDef::sceneRows)
  bool fullScene_ = false;    // a frame read back draws the scene at the full size
  bool lastScaled_ = false;   // the last frame's scene was drawn smaller
  Surface surface_;
  Surface uiWindow_;    // the frame's whole surface while its design surface is drawn
  UiRect screenBleed_;  // ScreenBleed of this frame's screen UI, worked out as it is painted
  bool lastIntoWindow_ = false;
  GLuint effectVao_ = 0, effectVbo_ = 0;
  std::unique_ptr<GlyphAtlas> atlas_;
  GlUiPass uiPass_;
  GlImageCache images_;
  SceneItems items_;
  std::vector<GroundReceiver> receivers_;
  std::vector<EffectVertex> effectVerts_;
  struct DepthItem {
    MeshItem item;
    float depth;
  };
  std::vector<DepthItem> sortedOpaque_;
  std::vector<MeshItem> opaqueInOrder_;
  UiBatch uiBatch_, panelBatch_;
  std::unordered_set<const GameObject*> hosted_;
  RenderStats stats_;
  bool hasFrame_ = false;
  std::optional<std::uint64_t> lastDigest_;  // of the last frame drawn for the window; empty: always draw
  // Signals when the last frame handed to the driver is drawn: the next frame waits for it, so at most two
  // frames are in flight. A software rasteriser otherwise queues dozens of frames' binned data (and the
  // input lag that comes with them) whenever the game submits faster than it draws.
  GLsync lastFrameDone_ = nullptr;
  void WaitForFrameBefore();
};

}  // namespace duv::detail
