#include <algorithm>
#include <cmath>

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
  if (pixelsPerUnit <= 0) return 1;
  return std::exp2(std::round(std::log2(pixelsPerUnit) * 4.0f) / 4.0f);
}

}  // namespace

void GlBackend::PaintScreenUi(Engine& engine, UiRoot& ui, const View& view) {
  if (ui.width() <= 0 || ui.height() <= 0) return;
  UiPaintTarget t;
  t.batch = &uiBatch_;
  t.atlas = atlas_.get();
  t.pictures = &images_;
  t.fonts = &ui.fonts();
  t.targetPixelsPerUnit = static_cast<float>(surface_.width) / ui.width();
  t.screen = true;
  t.targetHeight = surface_.height;

  // Panels that show over the screen at their object's projection sit under the root's screens.
  if (engine.mainCamera()) {
    for (UiPanel3D* panel : engine.FindAll<UiPanel3D>()) {
      UiComponent* comp = panel->ui();
      if (!comp || panel->worldSpace() || !panel->enabled()) continue;
      Vec3 p = panel->transform().position();
      Vec4 clip = view.viewProj * Vec4{p.x, p.y, p.z, 1};
      if (clip.w <= 0) continue;
      float x = (clip.x / clip.w * 0.5f + 0.5f) * ui.width(),
            y = (0.5f - clip.y / clip.w * 0.5f) * ui.height();
      UiPlacement place{
          {1, 1}, {x - panel->def().pivot.x * comp->width(), y - panel->def().pivot.y * comp->height()}};
      PaintUi(*comp, place, 1.0f, t);
    }
  }
  const UiComponent& root = ui.view();
  PaintUi(root, root.placement(), 1.0f, t);
  for (const UiCommand& cmd : uiBatch_.commands)
    if (cmd.kind == UiCommand::Kind::Hosted) hosted_.insert(cmd.object);
}

void GlBackend::DrawWorldPanels(const SceneItems& items, const View& view, UiRoot& ui) {
  panelBatch_.Clear();
  const float tanHalf = std::tan(0.5f * view.fieldOfView * kDeg2Rad);
  for (const UiPanel3D* panel : items.panels) {
    const UiComponent* comp = panel->ui();
    if (!comp || !panel->worldSpace()) continue;
    UiPaintTarget t;
    t.batch = &panelBatch_;
    t.atlas = atlas_.get();
    t.pictures = &images_;
    t.fonts = &ui.fonts();
    t.passToSpace = panel->UiToWorld();
    t.screen = false;
    float worldPerPixel = t.passToSpace.TransformVector({0, 1, 0}).Length();
    float dist = std::max(0.01f, Distance(view.position, panel->transform().position()));
    float targetPerWorld = static_cast<float>(surface_.height) / (2.0f * dist * std::max(tanHalf, 1e-3f));
    t.targetPixelsPerUnit = QuantisedScale(worldPerPixel * targetPerWorld);
    PaintUi(*comp, UiPlacement{}, 1.0f, t);
  }
  uiPass_.Draw(panelBatch_, view.viewProj, true, nullptr, surface_.x, surface_.y);
}

void GlBackend::DrawScreenUi(UiRoot& ui, const SceneLighting& light, double now) {
  if (uiBatch_.commands.empty()) return;
  Mat4 ortho = Mat4::Ortho(0, ui.width(), ui.height(), 0, -10000, 10000);
  glViewport(surface_.x, surface_.y, surface_.width, surface_.height);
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
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  DrawOpaqueAndEffects(items, v, light, now, true);
  DrawTransparent(items, v, light);
}

}  // namespace duv::detail
