// The force tuning panel: lets a tester change the two contact forces in the preference store while the game
// runs ("player_enemy_li", the impulse a bot gets from the player's top, and "enemy_player_li", the player's
// recoil). The next spawn of the player's top rewrites both from its configuration row.
#pragma once

#include "game/arena/TuningPanel.h"
#include "platform/core/Engine.h"

namespace game {

class TestApply : public duv::Cloneable<TestApply, TuningPanel> {
 public:
  ~TestApply() override;
  // The panel made last; set when it is created, cleared when it goes.
  static TestApply* Instance(const duv::Engine& engine) { return engine.instances().Get<TestApply>(); }

  // Writes both stored forces into the inputs.
  void ValueTest();
  // Adds `step` to the stored "player_enemy_li" / "enemy_player_li", then refreshes the inputs.
  void EnemyLi(float step);
  void PlayerLI(float step);
  // Stores both typed texts and hides the panel; a text that is not a number stops it there.
  void OnApply();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnReset();
};

}  // namespace game
