// Steering: a floating joystick under the player's finger, and the battle's run flag `isBattle`.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace game {

class InputManager : public duv::Cloneable<InputManager> {
 public:
  InputManager() = default;
  InputManager(const InputManager& o) : Cloneable(o), speed(o.speed) {}
  ~InputManager() override;
  // The engine's instance, from its creation until it goes; nullptr otherwise. Not owned.
  static InputManager* GetInstance(const duv::Engine& engine) {
    return engine.instances().Get<InputManager>();
  }

  float speed = 0;
  duv::Vec3 Direction{};  // screen-pixel drag offset on the ground plane (x, 0, y), not normalised
  bool isBattle = false;  // the arena's run flag: steering, bots and contact rules run only while it is true

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  duv::Vec3 startPosition{};
  float move_speed = 0;
};

}  // namespace game
