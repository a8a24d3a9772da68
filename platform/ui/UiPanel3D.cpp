/*
 * Builds a panel's UI component through the engine's UiRoot and computes the matrices that carry
 * its pixels into the world. The root owns the component and the panel holds only a Ref, so
 * rebuilding or destroying the panel has to dispose the component explicitly. Both matrices read
 * the component's current size, or zero while there is none.
 */
#include "platform/ui/UiPanel3D.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/UiRoot.h"

namespace duv {

void UiPanel3D::CreateUi() {
  if (UiComponent* old = ui_.get()) old->Dispose();
  ui_.Reset();
  UiRoot* root = engine().Find<UiRoot>();
  if (!root) {
    engine().log().Error("UI panel on '" + gameObject().name() + "': the engine has no UiRoot");
    return;
  }
  try {
    ui_ = Ref<UiComponent>(root->CreateComponent(def_.packageName, def_.componentName));
  } catch (const UiError& e) {
    engine().log().Error("UI panel on '" + gameObject().name() + "': " + e.what());
  }
}

void UiPanel3D::OnCreate() {
  CreateUi();
}

void UiPanel3D::OnDestroy() {
  if (UiComponent* c = ui_.get()) c->Dispose();
  ui_.Reset();
}

Mat4 UiPanel3D::UiToWorld() const {
  Vec2 size = ui_ ? ui_->size() : Vec2{};
  // The translation applies first, in pixels. A 200 by 100 component with pivot 0.5 and scale
  // 0.0016 puts its top left pixel at (-0.16, 0.08, 0).
  Mat4 pixels = Mat4::ScaleM({def_.displayScale.x, -def_.displayScale.y, def_.displayScale.x}) *
                Mat4::Translate({-def_.pivot.x * size.x, -def_.pivot.y * size.y, 0});
  return transform().localToWorld() * pixels;
}

Mat4 UiPanel3D::UiToWorldFacing(Vec3 right, Vec3 up, Vec3 forward) const {
  Vec2 size = ui_ ? ui_->size() : Vec2{};
  Mat4 pixels = Mat4::ScaleM({def_.displayScale.x, -def_.displayScale.y, def_.displayScale.x}) *
                Mat4::Translate({-def_.pivot.x * size.x, -def_.pivot.y * size.y, 0});
  Vec3 s = transform().lossyScale();
  // One uniform factor, the mean of the absolute axis scales: (1, -2, 3) gives 2, so a mirrored
  // object does not mirror its panel.
  float k = (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
  // Lifted by its own height along the camera's up, so that it stands over its object rather than on it.
  Vec3 p = transform().position() + up * (k * def_.displayScale.y * size.y);
  Mat4 place = Mat4::Identity();
  const Vec3 axes[3] = {right * k, up * k, forward * k};
  for (int c = 0; c < 3; ++c) {
    place.at(0, c) = axes[c].x;
    place.at(1, c) = axes[c].y;
    place.at(2, c) = axes[c].z;
  }
  place.at(0, 3) = p.x;
  place.at(1, 3) = p.y;
  place.at(2, 3) = p.z;
  return place * pixels;
}

}  // namespace duv
