#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/detail/GlBackend.h"
#include "platform/render/detail/UiPainter.h"
#include "platform/ui/UiPanel3D.h"
#include "platform/ui/UiRoot.h"

namespace duv::detail {

namespace {

// Text in the world is rasterised at about the size it shows, in quarter-octave steps, so a moving camera
// does not make new glyphs every frame.
float QuantisedScale(float pixelsPerUnit) {
  // Zero or less has no logarithm, so it falls back to a scale of 1.
  if (pixelsPerUnit <= 0) return 1;
  // Both 100 and 105 round to 2^6.75, about 107.6, and so share the same glyphs.
  return std::exp2(std::round(std::log2(pixelsPerUnit) * 4.0f) / 4.0f);
}

// The design surface's rows span the camera's field of view, so this is the design pixels one world unit
// covers at `depth`.
float DesignPixelsPerWorld(float designHeight, float depth, float tanHalf) {
  return designHeight / (2.0f * std::max(depth, 0.01f) * std::max(tanHalf, 1e-3f));
}

// A facing panel larger on screen than its cap is scaled down about the middle of its lower edge, so that it
// still stands where it stood over its object.
Mat4 CappedOnScreen(const UiPanel3D& panel, const Mat4& toWorld, float designPerWorld) {
  const float cap = panel.def().maxScreenScale;
  if (cap <= 0 || !panel.ui()) return toWorld;
  const float shown = toWorld.TransformVector({0, 1, 0}).Length() * designPerWorld;
  if (shown <= cap) return toWorld;
  const Vec2 size = panel.ui()->size();
  const Vec3 o = toWorld.TransformPoint({panel.def().pivot.x * size.x, size.y, 0});
  return Mat4::Translate(o) * Mat4::ScaleM(Vec3::One() * (cap / shown)) * Mat4::Translate(-o) * toWorld;
}

}  // namespace

// Works in normalised device coordinates, where the view spans -1 to 1 on both axes. The box
// starts inside out so that the first corner sets all four sides.
ScreenBox ProjectedBox(const Mat4& toWorld, Vec2 size, const Mat4& viewProj) {
  ScreenBox b{1e9f, 1e9f, -1e9f, -1e9f};
  const Vec2 corners[4] = {{0, 0}, {size.x, 0}, {0, size.y}, {size.x, size.y}};
  for (Vec2 c : corners) {
    Vec3 w = toWorld.TransformPoint({c.x, c.y, 0});
    Vec4 clip = viewProj * Vec4{w.x, w.y, w.z, 1};
    if (clip.w <= 1e-5f) return {};  // behind the camera: nothing to overlap
    float x = clip.x / clip.w, y = clip.y / clip.w;
    b.x0 = std::min(b.x0, x);
    b.y0 = std::min(b.y0, y);
    b.x1 = std::max(b.x1, x);
    b.y1 = std::max(b.y1, y);
  }
  return b;
}

// Compares with each shown box separately and does not add up overlaps. With share 0.6, a box of
// area 0.020 is covered by an overlap of 0.015, as the limit is 0.012.
bool MostlyCovered(const ScreenBox& box, const std::vector<ScreenBox>& shown, float share) {
  float area = (box.x1 - box.x0) * (box.y1 - box.y0);
  // A box without area cannot be covered, so its panel is kept.
  if (area <= 0) return false;
  for (const ScreenBox& o : shown) {
    float w = std::min(box.x1, o.x1) - std::max(box.x0, o.x0),
          h = std::min(box.y1, o.y1) - std::max(box.y0, o.y0);
    if (w > 0 && h > 0 && w * h > share * area) return true;
  }
  return false;
}

void GlBackend::PaintScreenUi(Engine& engine, UiRoot& ui, const View& view) {
  // Reset before the early return, so that an interface without size does not keep the last
  // frame's bleed.
  screenBleed_ = {};
  if (ui.width() <= 0 || ui.height() <= 0) return;
  screenBleed_ = ScreenBleed(ui);
  UiPaintTarget t;
  t.batch = &uiBatch_;
  t.atlas = atlas_.get();
  t.pictures = &images_;
  t.fonts = &ui.fonts();
  t.targetPixelsPerUnit = static_cast<float>(surface_.width) / ui.width();
  t.screen = true;
  t.targetHeight = surface_.height;
  t.passSize = {ui.width(), ui.height()};
  t.bleed = screenBleed_;

  // Panels that show over the screen at their object's projection sit under the root's screens.
  if (engine.mainCamera()) {
    for (UiPanel3D* panel : engine.FindAll<UiPanel3D>()) {
      UiComponent* comp = panel->ui();
      if (!comp || panel->worldSpace() || !panel->enabled()) continue;
      Vec3 p = panel->transform().position();
      Vec4 clip = view.viewProj * Vec4{p.x, p.y, p.z, 1};
      if (clip.w <= 0) continue;
      // Maps -1..1 to design pixels and flips y, since the UI counts down from the top. On an
      // 800x600 interface the point (0.5, 0.5) lands at (600, 150).
      float x = (clip.x / clip.w * 0.5f + 0.5f) * ui.width(),
            y = (0.5f - clip.y / clip.w * 0.5f) * ui.height();
      // The pivot is a fraction of the component's size: 0.5 on a width of 200 at x 600 puts the
      // left edge at 500.
      UiPlacement place{
          {1, 1}, {x - panel->def().pivot.x * comp->width(), y - panel->def().pivot.y * comp->height()}};
      PaintUi(*comp, place, 1.0f, t);
    }
  }
  const UiComponent& root = ui.view();
  PaintUi(root, root.placement(), 1.0f, t);
  // Scanned only after the panels and the root have painted, so objects hosted by either are
  // found.
  for (const UiCommand& cmd : uiBatch_.commands)
    if (cmd.kind == UiCommand::Kind::Hosted) hosted_.insert(cmd.object);
}

void GlBackend::DrawWorldPanels(const SceneItems& items, const View& view, UiRoot& ui) {
  panelBatch_.Clear();
  const float tanHalf = std::tan(0.5f * view.fieldOfView * kDeg2Rad);
  struct Placed {
    const UiPanel3D* panel;
    Mat4 toWorld;
    float distance;
    ScreenBox box;
  };
  std::vector<Placed> placed;
  placed.reserve(items.panels.size());
  for (const UiPanel3D* panel : items.panels) {
    const UiComponent* comp = panel->ui();
    if (!comp || !panel->worldSpace()) continue;
    Placed p{panel,
             panel->def().faceCamera ? panel->UiToWorldFacing(view.right, view.up, view.forward)
                                     : panel->UiToWorld(),
             Distance(view.position, panel->transform().position()),
             {}};
    if (panel->def().faceCamera) {
      const float depth = Dot(panel->transform().position() - view.position, view.forward);
      p.toWorld = CappedOnScreen(*panel, p.toWorld, DesignPixelsPerWorld(ui.height(), depth, tanHalf));
    }
    if (panel->def().faceCamera) p.box = ProjectedBox(p.toWorld, comp->size(), view.viewProj);
    placed.push_back(p);
  }
  // Nearest first, so that where names crowd the nearer one shows and the ones it would mostly cover go.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.distance < b.distance; });
  std::vector<ScreenBox> shown;
  for (const Placed& p : placed) {
    if (p.panel->def().faceCamera) {
      if (MostlyCovered(p.box, shown)) continue;
      shown.push_back(p.box);
    }
    UiPaintTarget t;
    t.batch = &panelBatch_;
    t.atlas = atlas_.get();
    t.pictures = &images_;
    t.fonts = &ui.fonts();
    t.passToSpace = p.toWorld;
    t.screen = false;
    float worldPerPixel = t.passToSpace.TransformVector({0, 1, 0}).Length();
    float dist = std::max(0.01f, p.distance);
    float targetPerWorld = static_cast<float>(surface_.height) / (2.0f * dist * std::max(tanHalf, 1e-3f));
    t.targetPixelsPerUnit = QuantisedScale(worldPerPixel * targetPerWorld);
    PaintUi(*p.panel->ui(), UiPlacement{}, 1.0f, t);
  }
  uiPass_.Draw(panelBatch_, view.viewProj, true, nullptr, surface_.x, surface_.y);
}

// Gives the whole window as a rectangle in design pixels relative to the surface. With a 1000x600
// window, an 800x600 surface at x 100 and an interface 400 wide, one pixel is 0.5 units and the
// result is {-50, 0, 500, 300}. It is empty when both have the same size.
UiRect GlBackend::ScreenBleed(const UiRoot& ui) const {
  const Surface& d = surface_;
  const Surface& w = uiWindow_;
  if (d.width <= 0 || ui.width() <= 0 || (d.width == w.width && d.height == w.height)) return {};
  // Framebuffer rows count from the bottom, the UI's from the top.
  const float perPixel = ui.width() / static_cast<float>(d.width);
  const float left = static_cast<float>(d.x - w.x) * perPixel;
  const float top = static_cast<float>((w.y + w.height) - (d.y + d.height)) * perPixel;
  return {-left, -top, static_cast<float>(w.width) * perPixel, static_cast<float>(w.height) * perPixel};
}

void GlBackend::DrawScreenUi(UiRoot& ui, const SceneLighting& light, double now) {
  if (uiBatch_.commands.empty()) return;
  const UiRect& bleed = screenBleed_;
  Mat4 ortho = Mat4::Ortho(0, ui.width(), ui.height(), 0, -10000, 10000);
  glViewport(surface_.x, surface_.y, surface_.width, surface_.height);
  // Projection and viewport must widen together, or the interface would be stretched.
  if (bleed.width > 0) {
    // The same design pixels over the whole window, so boxes that reach into the bands are drawn there.
    ortho = Mat4::Ortho(bleed.x, bleed.x + bleed.width, bleed.y + bleed.height, bleed.y, -10000, 10000);
    glViewport(uiWindow_.x, uiWindow_.y, uiWindow_.width, uiWindow_.height);
  }
  uiPass_.Draw(
      uiBatch_, ortho, false,
      [&](const UiCommand& cmd, const Mat4& pass) { DrawHosted(cmd, pass, light, now); }, surface_.x,
      surface_.y);
}

void GlBackend::DrawHosted(const UiCommand& cmd, const Mat4& passMatrix, const SceneLighting& light,
                           double now) {
  SceneItems items;
  GatherScene(*cmd.object, false, items);
  View v;
  v.viewProj = passMatrix * cmd.objectToPass;
  // The UI looks straight into the hosted object's space: from far along -Z, with Y up.
  v.position = {0, 0, -100000};
  v.fieldOfView = 0;
  // The clear obeys the depth mask, so writing has to be on first. Clearing lets the object sort
  // against itself alone and sit on top of the UI already drawn, whose colours stay.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  DrawOpaqueAndEffects(items, v, light, now, true);
  DrawTransparent(items, v, light);
}

}  // namespace duv::detail
