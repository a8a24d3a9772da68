// A camera component: vertical field of view and clipping planes. The main camera is tagged "MainCamera".
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace duv {

class Camera : public Cloneable<Camera> {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.05f;
  float farClip = 200.0f;
  Vec4 clearColor{0.08f, 0.09f, 0.12f, 1.0f};
  // A close-up: drawn at the target's full size even where the renderer draws the scene smaller and
  // stretches it (RenderDef::sceneRows), which would smear what fills the screen.
  bool fullResolution = false;
  std::string TypeName() const override { return "Camera"; }
};

}  // namespace duv
