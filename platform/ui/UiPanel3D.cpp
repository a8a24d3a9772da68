#include "platform/ui/UiPanel3D.h"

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
  Mat4 pixels = Mat4::ScaleM({def_.displayScale.x, -def_.displayScale.y, def_.displayScale.x}) *
                Mat4::Translate({-def_.pivot.x * size.x, -def_.pivot.y * size.y, 0});
  return transform().localToWorld() * pixels;
}

}  // namespace duv
