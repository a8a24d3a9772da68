#include "game/arena/MoveEnemy.h"

#include "game/arena/ArenaHost.h"
#include "game/arena/InputManager.h"
#include "game/arena/TestSize.h"
#include "platform/core/Engine.h"
#include "platform/routines/Routines.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {
duv::Vec3 PlayerPosition(const duv::Engine& engine) {
  ArenaHost* hub = ArenaHost::Of(engine);
  duv::GameObject* p = hub ? hub->PlayerTop() : nullptr;
  return p ? p->transform().position() : duv::Vec3{};
}

const std::vector<duv::Vec3>& Points(const duv::Engine& engine) {
  static const std::vector<duv::Vec3> none;
  TestSize* ts = TestSize::GetInstance(engine);
  return ts ? ts->list_vec : none;
}

duv::Vec3 Point(const duv::Engine& engine, int index) {
  const auto& pts = Points(engine);
  if (index < 0 || index >= static_cast<int>(pts.size())) return {};
  return pts[static_cast<std::size_t>(index)];
}
}  // namespace

void MoveEnemy::OnStart() {
  isdie = false;
  // 0 gives the player no credit for a knock-out; a touch by the player sets 1, which
  // CheckEnemyNumber rewards.
  enemy_or_player = 0;
  // Drawn once per bot, so the bots do not all change target in step.
  float r = engine().random().Range(2.0f, 4.0f);
  auto& routines = engine().Get<duv::Routines>();
  routines.Repeat(*this, "OnAddForce", 5.0, r, [this] { OnAddForce(); });
  routines.Repeat(*this, "OnCheckMove", 5.0, 2.0, [this] { OnCheckMove(); });
}

void MoveEnemy::AimAt(duv::Vec3 target) {
  duv::Vec3 pos = transform().position();
  Direction = {target.x - pos.x, 0, target.z - pos.z};
  // Keeps the bot's own height, so a target higher or lower never lifts or sinks it.
  tar_vec = {target.x, pos.y, target.z};
}

void MoveEnemy::OnAddForce() {
  if (isdie) return;
  isMove = true;
  int n = static_cast<int>(Points(engine()).size());
  int index = engine().random().Range(0, n - 1);  // never the last point
  int roll = engine().random().Range(0, 100);
  AimAt(roll >= 71 ? PlayerPosition(engine()) : Point(engine(), index));
}

void MoveEnemy::ReAim() {
  int roll = engine().random().Range(0, 100);
  if (roll < 71) {
    int index = engine().random().Range(0, 16);  // only the first 16 points, whatever the arena holds
    AimAt(Point(engine(), index));
  } else {
    AimAt(PlayerPosition(engine()));
  }
}

void MoveEnemy::OnCheckMove() {
  // Catches a bot whose delayed resume was discarded when another contact stopped all tweens.
  if (!isMove && !isdie) isMove = true;
}

void MoveEnemy::OnUpdate() {
  if (leaveAt_ >= 0 && engine().time().realTime() >= leaveAt_ - 1e-9) {
    gameObject().SetActive(false);
    return;
  }
  InputManager* steering = InputManager::GetInstance(engine());
  if (!steering || !steering->isBattle) return;
  if (!isdie && leaveAt_ < 0) {
    if (CheckUnderFloor()) return;
    CheckHeldInsidePlayer();
  }
  if (!isMove) return;
  // One tween per frame, each aimed at this frame's target; they pile up until a contact clears them all.
  duv::TweenDef def;
  def.speedBased = true;
  def.onComplete = [this] { ReAim(); };
  engine().Get<duv::Tweens>().Move(gameObject(), tar_vec, 0.2, std::move(def));
}

}  // namespace game
