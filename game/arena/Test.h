// Developer shortcuts: the key K clears every screen, and two scene switches that designer-made buttons may
// call (no code does).
#pragma once

#include "platform/core/Component.h"

namespace game {

class Test : public duv::Cloneable<Test> {
 public:
  // Loads the scene "AR", then disposes every screen on the UI root.
  void OnOpen();
  // Loads the scene "Battle".
  void OnBattle();

  void OnUpdate() override;
};

}  // namespace game
