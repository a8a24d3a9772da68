#include "app/policies/ScreenLook.h"

#include <cmath>

#include "content/arenas/ArenaLayout.h"
#include "game/arena/InputManager.h"
#include "game/arena/MoveEnemy.h"
#include "game/flow/GameMainUI.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/SphereCollider.h"

namespace app {

namespace {

// True when the world point is inside the main camera's picture (portrait, 1080 x 1920).
bool InPicture(const duv::Camera& cam, duv::Vec3 world) {
  const duv::Transform& t = cam.gameObject().transform();
  duv::Vec3 local = t.rotation().Inverse() * (world - t.position());
  if (local.z <= cam.nearClip) return false;
  // Half the picture's height at that depth: a 60 degree field of view at z = 10 gives tan 30 x
  // 10, about 5.8, and about 3.2 to each side.
  float halfY = std::tan(cam.fieldOfView * 0.5f * duv::kDeg2Rad) * local.z;
  float halfX = halfY * (1080.0f / 1920.0f);
  return std::fabs(local.x) <= halfX && std::fabs(local.y) <= halfY;
}

duv::Vec2 Floor(duv::Vec3 p) {
  return {p.x, p.z};
}

}  // namespace

ScreenView LookAtScreen(duv::Engine& engine, double time) {
  ScreenView view;
  view.time = time;
  game::GameMainUI* hub = game::GameMainUI::GetInstance(engine);
  game::InputManager* steering = game::InputManager::GetInstance(engine);
  duv::Camera* cam = engine.mainCamera();
  duv::GameObject* top = hub ? hub->player.get() : nullptr;
  if (!hub || !top || !cam) return view;
  view.fighting = steering && steering->isBattle;
  view.player = Floor(top->transform().position());
  view.playerRadius = 0.1f * top->transform().localScale().x;
  for (auto& ref : hub->enemy_list) {
    duv::GameObject* b = ref.get();
    if (!b || !b->activeInHierarchy()) continue;
    // A bot flung over the wall has lost its collider: the eye sees it fly away, not play on.
    auto* sphere = b->GetComponent<duv::SphereCollider>();
    if (sphere && !sphere->enabled()) continue;
    if (auto* m = b->GetComponent<game::MoveEnemy>(); m && m->dead()) continue;
    if (!InPicture(*cam, b->transform().position())) continue;
    view.bots.push_back(Floor(b->transform().position()));
  }
  float scale = hub->play_scene ? hub->play_scene->transform().localScale().x : content::kArenaTemplateScale;
  view.arenaRadius = content::kFloorRadius * scale;
  duv::Vec2 p = view.player;
  float len = p.Length();
  duv::Vec2 out = len > 1e-4f ? duv::Vec2{p.x / len, p.y / len} : duv::Vec2{0, 1};
  duv::Vec2 rim = out * view.arenaRadius;
  view.wallOnScreen = InPicture(*cam, {rim.x, 0, rim.y});
  return view;
}

void PointerFinger::Press(duv::Vec2 at) {
  input_.PressPointer(at);
}
void PointerFinger::Move(duv::Vec2 to) {
  input_.MovePointer(to);
}
void PointerFinger::Release() {
  input_.ReleasePointer();
}

}  // namespace app
