// What the physics reports no contact for, checked by each bot once a frame in a battle. A contact starts
// only when two colliders come together, so a bot that stays inside the player's top (the top grew round
// it, or the bot's moves and the player's steering keep pressing them together) would never be pushed
// again, and a bot that has sunk into the stage touches neither the outside ground nor the wall: either
// way the battle could never end.
#include <algorithm>
#include <cmath>

#include "game/arena/ArenaHost.h"
#include "game/arena/MoveEnemy.h"
#include "game/arena/TestSize.h"
#include "platform/core/Engine.h"
#include "platform/physics/SphereCollider.h"

namespace game {

namespace {

// A bot is held when it stays this deep in the player's top (a share of its own radius) for this long:
// deeper and longer than a bot that its move presses against the top in the ordinary way.
constexpr float kHeldDepthShare = 0.2f;
constexpr double kHeldSeconds = 1.0;

}  // namespace

bool MoveEnemy::CheckUnderFloor() {
  // The arena's point markers stand on its floor; a bot whose sphere is wholly below them is in the stage,
  // where nothing can reach it. The rules' exit for a bot that has left the floor is the outside ground's.
  TestSize* arena = TestSize::GetInstance(engine());
  auto* sphere = gameObject().GetComponent<duv::SphereCollider>();
  if (!arena || arena->list_vec.empty() || !sphere || !sphere->enabled()) return false;
  float floorY = arena->list_vec.front().y;
  for (duv::Vec3 p : arena->list_vec) floorY = std::min(floorY, p.y);
  if (sphere->worldCenter().y + sphere->worldRadius() >= floorY) return false;
  OnTouchOutside();
  return true;
}

void MoveEnemy::CheckHeldInsidePlayer() {
  const double now = engine().time().realTime();
  ArenaHost* hub = ArenaHost::Of(engine());
  duv::GameObject* player = hub ? hub->PlayerTop() : nullptr;
  auto* own = gameObject().GetComponent<duv::SphereCollider>();
  auto* theirs = player ? player->GetComponent<duv::SphereCollider>() : nullptr;
  if (!own || !theirs || !own->enabled() || !theirs->enabled() || !player->activeInHierarchy()) return;
  duv::Vec3 mine = own->worldCenter(), other = theirs->worldCenter();
  float r = own->worldRadius(), R = theirs->worldRadius();
  if ((other - mine).Length() + kHeldDepthShare * r >= r + R) {
    heldSince_ = -1;
    return;
  }
  if (heldSince_ < 0) heldSince_ = now;
  if (now - heldSince_ < kHeldSeconds || now - lastPlayerTouch_ < kHeldSeconds) return;
  heldSince_ = now;
  // Halfway between the centres, so that the knock sends the bot away from the player however deep it is
  // (the physics' point, halfway between the surfaces, lies beyond the bot's centre once it is wholly in).
  duv::Contact contact;
  contact.other = player;
  contact.otherCollider = theirs;
  contact.ownCollider = own;
  contact.points = {(mine + other) * 0.5f};
  OnTouchPlayer(contact);
}

}  // namespace game
