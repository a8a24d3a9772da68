// The arena tuning panel: lets a tester change "enemy_number" (an integer) and "scene_size" (a float that the
// step buttons never take below 2). Only this panel reads them: the battle set-up decides bots and arena
// size by itself.
#pragma once

#include <cstdint>

#include "game/arena/TuningPanel.h"
#include "platform/core/Engine.h"

namespace game {

class TestApplyScenePlayer : public duv::Cloneable<TestApplyScenePlayer, TuningPanel> {
 public:
  ~TestApplyScenePlayer() override;
  // The panel made last; set when it is created, cleared when it goes.
  static TestApplyScenePlayer* Instance(const duv::Engine& engine) {
    return engine.instances().Get<TestApplyScenePlayer>();
  }

  // Writes the stored "enemy_number" and "scene_size" into the inputs.
  void ValueTest();
  // Adds `step` to "enemy_number", with no bound, then refreshes the inputs.
  void EnemyLi(int32_t step);
  // Adds `step` to "scene_size", never below 2, then refreshes the inputs.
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
