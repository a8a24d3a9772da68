// Spins a designer-made model once its entry animation has played.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class RotateVector3 : public duv::Cloneable<RotateVector3> {
 public:
  duv::Ref<duv::GameObject> animator;  // the object whose animation player plays the entry animation

  // "animator": the path of the animated object below this one; empty for this object itself.
  bool SetField(std::string_view name, std::string_view value) override;
  void OnStart() override;
  void OnUpdate() override;
  void OnStopAnimator();
  bool spinning() const { return isratate; }

 private:
  duv::Vec3 vec{};
  bool isratate = false;
  float ani_time = 0;
};

// Drifts forward along its own axes at one unit a second.
class SpeedMove : public duv::Cloneable<SpeedMove> {
 public:
  void OnUpdate() override;
};

}  // namespace game
