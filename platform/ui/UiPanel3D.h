// A scene component that shows a UI component in 3D space (the head bar over every top). It builds its
// component when it is created and disposes it when its object goes.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiComponent.h"

namespace duv {

struct UiPanel3DDef {
  std::string packageName;    // "DuvUve"
  std::string componentName;  // "HeadBar"
  // Metres per UI pixel on each axis.
  Vec2 displayScale{0.0016f, 0.0016f};
  // Drawn in the 3D world at the object's placement; otherwise over the screen at the object's projection.
  bool worldSpace = true;
  // Point of the component (0..1 of its size) placed at the object's origin.
  Vec2 pivot{0.5f, 0.5f};
  // In the world, turned to face the camera whatever the object's own turn (a name over a spinning top),
  // and left out where it would cover most of a nearer panel that faces the camera too.
  bool faceCamera = false;
  // Facing the camera, the most design pixels of the screen one component pixel may cover (0: no limit).
  // Closer than that, the panel is drawn smaller about the middle of its lower edge, so a name stays a plate
  // over its object rather than a banner across the screen; text is still rasterised at the size it shows.
  float maxScreenScale = 0;
};

class UiPanel3D : public Cloneable<UiPanel3D> {
 public:
  UiPanel3D() = default;
  explicit UiPanel3D(UiPanel3DDef def) : def_(std::move(def)) {}
  // A copy (template instantiation) builds its own component.
  UiPanel3D(const UiPanel3D& other) : Cloneable<UiPanel3D>(other), def_(other.def_) {}

  const UiPanel3DDef& def() const { return def_; }
  // Takes effect at the next CreateUi (or at creation, when set before).
  void SetDef(UiPanel3DDef def) { def_ = std::move(def); }
  Vec2 displayScale() const { return def_.displayScale; }
  void SetDisplayScale(Vec2 metresPerPixel) { def_.displayScale = metresPerPixel; }
  bool worldSpace() const { return def_.worldSpace; }
  void SetMaxScreenScale(float designPixelsPerPixel) { def_.maxScreenScale = designPixelsPerPixel; }

  // The component shown; nullptr before it is built, when it could not be, or once disposed.
  UiComponent* ui() const { return ui_.get(); }
  // Builds the component again from the def, disposing any earlier one. A missing package or item is
  // logged as an error and leaves the panel empty.
  void CreateUi();

  // Component pixels (origin top left, y down) to world space: the object's placement, then the display
  // scale with y turned up, the pivot at the origin.
  Mat4 UiToWorld() const;
  // The same at the object's position and scale, turned to the camera whose axes are given (world space)
  // and lifted by the component's height along the camera's up.
  Mat4 UiToWorldFacing(Vec3 cameraRight, Vec3 cameraUp, Vec3 cameraForward) const;

  void OnCreate() override;
  void OnDestroy() override;
  std::string TypeName() const override { return "UiPanel3D"; }

 private:
  UiPanel3DDef def_;
  Ref<UiComponent> ui_;
};

}  // namespace duv
