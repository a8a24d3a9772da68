// On the player's top: the glide after the finger lifts, and the defeat when the top leaves the arena.
#pragma once

#include "platform/core/Component.h"

namespace game {

class PlayerCollerTag : public duv::Cloneable<PlayerCollerTag> {
 public:
  void OnUpdate() override;
  void OnContactStart(const duv::Contact& contact) override;

 private:
  bool ismove = false;
  float speed = 0;
};

}  // namespace game
