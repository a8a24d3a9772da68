// A bot's contact rules: it decides every exchange of force with the player's top and with other bots, and
// counts itself out when it touches the outside ground, the wall or a trigger volume.
#include <cstdio>

#include "game/arena/ArenaHost.h"
#include "game/arena/InputManager.h"
#include "game/arena/MoveEnemy.h"
#include "game/arena/SparkPool.h"
#include "game/data/SavedKeys.h"
#include "game/menus/VibrationManger.h"
#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/Preferences.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

void Vibrate(const duv::Engine& engine) {
  if (VibrationManger* v = VibrationManger::GetInstance(engine)) v->TriggerVibrate();
}
}  // namespace

void MoveEnemy::OnContactStart(const duv::Contact& contact) {
  InputManager* steering = InputManager::GetInstance(engine());
  if (!steering || !steering->isBattle) return;
  const std::string& tag = contact.other->tag();
  if (tag == "Player")
    OnTouchPlayer(contact);
  else if (tag == "enemy")
    OnTouchBot(contact);
  else if (tag == "plane")
    OnTouchOutside();
  else if (tag == "weiqiang")
    OnTouchWall();
}

void MoveEnemy::PauseThenResume() {
  isMove = false;
  // On this bot's behalf: dropped if the bot is gone first, and stored without allocating at every contact.
  engine().Get<duv::Tweens>().DelayedCall(
      *this, 0.3, [this] { isMove = true; }, true);
}

void MoveEnemy::SpawnSparks(duv::Vec3 at) {
  ArenaHost* hub = ArenaHost::Of(engine());
  if (!hub || hub->Looks().pengzhuang_huohua.empty()) return;
  SparkPool::For(engine()).Play(hub->Looks().pengzhuang_huohua, at, 1.0);
}

// The player sees the bot fly for a moment before it goes. The delayed call does that on time; a later
// stop-all may discard it, and then the deadline read in OnUpdate still takes the bot out.
void MoveEnemy::LeaveAfter(double realSeconds) {
  leaveAt_ = engine().time().realTime() + realSeconds;
  duv::GameObject& bot = gameObject();
  engine().Get<duv::Tweens>().DelayedCall(
      bot, realSeconds, [&bot] { bot.SetActive(false); }, true);
}

void MoveEnemy::OnTouchPlayer(const duv::Contact& contact) {
  ArenaHost* hub = ArenaHost::Of(engine());
  enemy_or_player = 1;
  lastPlayerTouch_ = engine().time().realTime();
  engine().Get<duv::Tweens>().StopAll(false);
  duv::Vec3 point = contact.points.empty() ? contact.other->transform().position() : contact.points.front();
  duv::Vec3 offset = transform().position() - point;
  Direction = offset;
  duv::Vec3 h{offset.x, 0, offset.z};
  auto& prefs = engine().Get<duv::Preferences>();
  float a = hub && hub->ImpactBoost()
                ? 6.0f
                : prefs.GetFloat(GameKeys::player_enemy_li) + (hub ? hub->AttackBonus() : 0);
  if (auto* body = gameObject().GetComponent<duv::RigidBody>())
    body->AddForce(duv::Normalize(h) * a, duv::ForceMode::Impulse);
  float b = hub && hub->RecoilBoost()
                ? 0.0f
                : prefs.GetFloat(GameKeys::enemy_player_li) - (hub ? hub->RecoilBonus() : 0);
  // The forces as C# prints a float (up to 7 significant digits, no trailing zeros), made without the heap.
  char line[96];
  std::snprintf(line, sizeof line, "<color=red>sss==========</color>%.7g   %.7g", static_cast<double>(a),
                static_cast<double>(b));
  engine().log().Info(line);
  if (auto* body = contact.other->GetComponent<duv::RigidBody>())
    body->AddForce(-duv::Normalize(h) * b, duv::ForceMode::Impulse);
  PauseThenResume();
  SpawnSparks(point);
  Vibrate(engine());
}

void MoveEnemy::OnTouchBot(const duv::Contact& contact) {
  enemy_or_player = 0;
  engine().Get<duv::Tweens>().StopAll(false);
  duv::Vec3 point = contact.points.empty() ? contact.other->transform().position() : contact.points.front();
  duv::Vec3 offset = transform().position() - point;
  Direction = {offset.x, 0, offset.z};
  if (auto* body = gameObject().GetComponent<duv::RigidBody>())
    body->AddForce(duv::Normalize(Direction) * 1.3f, duv::ForceMode::Impulse);
  PauseThenResume();
  Vibrate(engine());
  SpawnSparks(point);
}

void MoveEnemy::OnTouchOutside() {
  isdie = true;
  CheckEnemyNumber();
  gameObject().SetActive(false);
}

void MoveEnemy::OnTouchWall() {
  isdie = true;
  CheckEnemyNumber();
  if (auto* sphere = gameObject().GetComponent<duv::SphereCollider>()) sphere->SetEnabled(false);
  if (auto* body = gameObject().GetComponent<duv::RigidBody>())
    body->AddForce(duv::Normalize(Direction) * 3.0f + transform().up(), duv::ForceMode::Impulse);
  LeaveAfter(0.1);
}

void MoveEnemy::OnTriggerEnter(const duv::TriggerContact&) {
  InputManager* steering = InputManager::GetInstance(engine());
  if (!steering || !steering->isBattle) return;
  if (auto* sphere = gameObject().GetComponent<duv::SphereCollider>()) sphere->SetEnabled(false);
  engine().Get<duv::Tweens>().StopAll(true);
  duv::Vec3 pos = transform().position();
  Direction = {pos.x, 0, pos.z};
  if (auto* body = gameObject().GetComponent<duv::RigidBody>())
    body->AddForce((duv::Vec3::Up() * 1.2f + duv::Normalize(Direction)) * 1.5f, duv::ForceMode::Impulse);
  isMove = false;
  LeaveAfter(0.5);
  CheckEnemyNumber();
}

void MoveEnemy::CheckEnemyNumber() {
  ArenaHost* hub = ArenaHost::Of(engine());
  if (!hub) return;
  // The knock-out's look, made while the bot still shows; it copies the bot and leaves the bot alone.
  engine().Instantiate("Effect/jifei", &gameObject());
  if (hub->CountBotOut(enemy_or_player == 1) > 0) return;
  hub->StartVictory();
}

}  // namespace game
