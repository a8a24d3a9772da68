// A bot: picks targets among the arena's points or the player, slides there by tweens, and decides every
// contact it makes (impulses, pauses, knock-outs).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

// Member definitions: MoveEnemy.cpp (aiming and moving), MoveEnemyContacts.cpp (contacts and knock-outs),
// MoveEnemyHold.cpp (what no contact reports: a bot held inside the player's top, a bot under the floor).
class MoveEnemy : public duv::Cloneable<MoveEnemy> {
 public:
  bool isMove = false;

  void OnStart() override;
  void OnUpdate() override;
  void OnContactStart(const duv::Contact& contact) override;
  void OnTriggerEnter(const duv::TriggerContact& contact) override;

  // Counts this bot out of the battle; on the last one, starts the victory.
  void CheckEnemyNumber();
  void OnAddForce();
  void OnCheckMove();

  // Read-only views for scripts and tests.
  bool dead() const { return isdie; }
  int lastToucher() const { return enemy_or_player; }
  duv::Vec3 target() const { return tar_vec; }
  duv::Vec3 heading() const { return Direction; }

 private:
  void ReAim();
  void AimAt(duv::Vec3 target);
  void PauseThenResume();
  void OnTouchPlayer(const duv::Contact& contact);
  void OnTouchBot(const duv::Contact& contact);
  void OnTouchOutside();
  void OnTouchWall();
  void SpawnSparks(duv::Vec3 at);
  void LeaveAfter(double realSeconds);
  // Once a frame in a battle: true when this bot was counted out for being under the floor.
  bool CheckUnderFloor();
  void CheckHeldInsidePlayer();

  duv::Vec3 Direction{};
  int enemy_or_player = 0;
  bool isdie = false;
  duv::Vec3 tar_vec{};
  // Real time at which a bot counted out leaves the arena; negative while it is in. Every contact between
  // tops stops all tweens, the delayed deactivation among them, so the bot checks this itself each frame.
  double leaveAt_ = -1;
  // Real time of the last exchange with the player's top; long ago before the first.
  double lastPlayerTouch_ = -1e9;
  // Real time since which this bot has been held deep inside the player's top; negative while it is not.
  double heldSince_ = -1;
};

}  // namespace game
