#include "game/arena/PlayerCollerTag.h"

#include <algorithm>

#include "game/arena/ArenaScreens.h"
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
  InputManager* steering = InputManager::GetInstance();
  if (!steering || !steering->isBattle) return;
  float dt = engine().time().deltaTime();
  speed = std::max(0.0f, speed - 0.5f * dt);
  transform().Translate(duv::Normalize(steering->Direction) * dt * speed);
}

void PlayerCollerTag::OnContactStart(const duv::Contact& contact) {
  // The defeat does not look at isBattle: a top that falls after the last bot still loses.
  const std::string& tag = contact.other->tag();
  if (tag != "plane" && tag != "weiqiang") return;
  HideBattleHud();
  ShowDefeatScreen();
  if (CameraManage* cam = CameraManage::GetInstance()) cam->isFollowPlayer = false;
}

}  // namespace game
