// A simple animation player: one state of keyframes on the object's local placement, played while enabled.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace duv {

struct AnimationKey {
  float time = 0;  // seconds from the state's start
  Vec3 localPosition{};
  Vec3 localEuler{};
  Vec3 localScale = Vec3::One();
};

class Animator : public Cloneable<Animator> {
 public:
  std::string stateName = "Entry";
  std::vector<AnimationKey> keys;  // sorted by time; an empty list only keeps time
  bool loop = false;

  // Length in seconds of the state playing on the first layer.
  float currentStateLength() const { return keys.empty() ? 0.0f : keys.back().time; }
  float stateTime() const { return elapsed_; }
  void OnUpdate() override;
  std::string TypeName() const override { return "Animator"; }

 private:
  float elapsed_ = 0;
};

}  // namespace duv
