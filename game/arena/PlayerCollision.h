// On designer-made objects: bounces off anything named "Cube".
#pragma once

#include "platform/core/Component.h"

namespace game {

class PlayerCollision : public duv::Cloneable<PlayerCollision> {
 public:
  void OnContactStart(const duv::Contact& contact) override;
};

}  // namespace game
