#include "game/arena/PlayerCollerTag.h"

#include <algorithm>

#include "game/arena/ArenaHost.h"
#include "game/arena/CameraManage.h"
#include "game/arena/InputManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace game {

void PlayerCollerTag::OnUpdate() {
  const duv::Input& input = engine().Get<duv::Input>();
  if (input.pointerWentDown()) ismove = false;
  if (input.pointerReleased()) {
    ismove = true;
    speed = 1;
  } else if (!ismove) {
    return;
  }
  InputManager* steering = InputManager::GetInstance(engine());
  if (!steering || !steering->isBattle) return;
  float dt = engine().time().deltaTime();
  speed = std::max(0.0f, speed - 0.5f * dt);
  transform().Translate(duv::Normalize(steering->Direction) * dt * speed);
}

void PlayerCollerTag::OnContactStart(const duv::Contact& contact) {
  // The defeat does not look at isBattle (steering is off while the defeat window is open), but a battle
  // has one outcome: a top that falls once the last bot is out has won.
  const std::string& tag = contact.other->tag();
  if (tag != "plane" && tag != "weiqiang") return;
  ArenaHost* hub = ArenaHost::Of(engine());
  if (hub && hub->BattleWon()) return;
  if (hub) {
    hub->HideBattleHud();
    hub->ShowDefeatScreen();
  }
  if (CameraManage* cam = CameraManage::GetInstance(engine())) cam->isFollowPlayer = false;
}

}  // namespace game
