// What the arena reads and changes of the main screen's controller: the player's top, its looks, the
// battle's boosts and outcome, the count of bots out, and the screens a battle hands over to. The controller
// (game/flow) implements it and sets itself in its engine's instance slots under this type, so the arena
// reaches it without including the folder above it.
#pragma once

#include "game/data/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace game {

class ArenaHost {
 public:
  // The engine's controller, or nullptr outside the main scene. Not owned.
  static ArenaHost* Of(const duv::Engine& engine) { return engine.instances().Get<ArenaHost>(); }

  virtual duv::GameObject* PlayerTop() const = 0;  // player
  virtual const PlayerData& Looks() const = 0;     // playerDatas
  virtual bool BattleWon() const = 0;              // battle_won
  virtual bool ImpactBoost() const = 0;            // isSkill_zjl
  virtual bool RecoilBoost() const = 0;            // isSkill_hzl
  virtual float AttackBonus() const = 0;           // player_attack
  virtual float RecoilBonus() const = 0;           // player_houzuili
  // A bot is out (`byPlayer`: the player's top knocked it last); the count, and the player's growth and
  // power-up for a knock-out of theirs. Returns the bots still in play.
  virtual int CountBotOut(bool byPlayer) = 0;
  virtual void ShowBattleHud() = 0;
  virtual void HideBattleHud() = 0;
  virtual void ShowDefeatScreen() = 0;
  virtual void StartVictory() = 0;

 protected:
  ~ArenaHost() = default;
};

}  // namespace game
