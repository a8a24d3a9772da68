// What the result windows ask of the main screen's controller: the battle's knock-outs and level, the
// screens they hide or pay towards, the revive and the two ways home. The controller (game/flow)
// implements it and sets itself in its engine's instance slots under this type, so the result windows reach
// it without including the folder above them.
#pragma once

#include "platform/core/Engine.h"

namespace duv {
class UiComponent;
}

namespace game {

class BattleUI;

class ResultHost {
 public:
  // The engine's controller, or nullptr outside the main scene. Not owned.
  static ResultHost* Of(const duv::Engine& engine) { return engine.instances().Get<ResultHost>(); }

  virtual int Knockouts() const = 0;    // fire_enemy_number
  virtual int PlayerLevel() const = 0;  // playerDatas.player_level
  virtual BattleUI* BattleHud() const = 0;
  virtual duv::UiComponent* MainScreen() const = 0;
  virtual void OnPlayer() = 0;
  virtual void PlacePlayerForBattle() = 0;
  virtual void RaiseHeadBarForFight() = 0;
  virtual void OnSuccessBackHome() = 0;
  virtual void OnFailBackHome() = 0;

 protected:
  ~ResultHost() = default;
};

}  // namespace game
