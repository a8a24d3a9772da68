#include "game/arena/InputManager.h"

#include "game/arena/ArenaHost.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"

namespace game {

InputManager::~InputManager() = default;

void InputManager::OnCreate() {
  engine().instances().Set(*this);
}

void InputManager::OnDestroy() {
  engine().instances().Clear(*this);
}

void InputManager::OnStart() {
  speed = 6;
  isBattle = false;
}

void InputManager::OnUpdate() {
  if (!isBattle) return;
  const duv::Input& input = engine().Get<duv::Input>();
  ArenaHost* hub = ArenaHost::Of(engine());
  duv::GameObject* top = hub ? hub->PlayerTop() : nullptr;
  duv::Vec2 screen = input.pointerScreenPosition();
  if (input.pointerWentDown()) {
    startPosition = {screen.x, screen.y, 0};
    return;
  }
  if (input.pointerHeld()) {
    duv::Vec3 offset{screen.x - startPosition.x, screen.y - startPosition.y, 0};
    Direction = {offset.x, 0, offset.y};
    move_speed = speed;
    // The slide speed is fixed; the drag only has to pass a 0.1-pixel dead zone.
    if (Direction.Length() > 0.1f && top)
      top->transform().Translate(duv::Normalize(Direction) * engine().time().deltaTime() * 1.0f);
    return;
  }
  if (input.pointerReleased() && top) {
    if (auto* body = top->GetComponent<duv::RigidBody>())
      body->AddForce(duv::Normalize(Direction) * move_speed * 1.5f, duv::ForceMode::Force);
  }
}

}  // namespace game
