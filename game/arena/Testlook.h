// A homing chaser that turns towards the player's top and bounces back from what it hits.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace game {

class Testlook : public duv::Cloneable<Testlook> {
 public:
  duv::Ref<duv::GameObject> target;
  int moveSpeed = 1;
  int rotateSpeed = 1;
  bool isCllision = false;

  // "moveSpeed" and "rotateSpeed", whole numbers: the scene that carries a chaser tunes it.
  bool SetField(std::string_view name, std::string_view value) override;
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnContactStart(const duv::Contact& contact) override;

 private:
  duv::Ref<duv::GameObject> mytransform;
};

}  // namespace game
