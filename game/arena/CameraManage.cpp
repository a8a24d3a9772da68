#include "game/arena/CameraManage.h"

#include "game/arena/InputManager.h"
#include "game/flow/GameMainUI.h"
#include "game/arena/ArenaScreens.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

namespace game {

CameraManage::~CameraManage() {
  if (instance == this) instance = nullptr;
}

void CameraManage::OnCreate() { instance = this; }

void CameraManage::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CameraManage::OnStart() {
  isFollowPlayer = false;
  duv::Camera* cam = engine().mainCamera();
  cameraMain = cam ? &cam->gameObject() : nullptr;
}

void CameraManage::OnUpdate() {
  if (!isFollowPlayer) return;
  GameMainUI* hub = GameMainUI::GetInstance();
  duv::GameObject* top = hub ? hub->player.get() : nullptr;
  duv::GameObject* cam = cameraMain.get();
  if (!top || !cam) return;
  duv::Vec3 p = top->transform().position();
  // A zero-length tween, so the move lands in the tween stage like every other camera move.
  engine().Get<duv::Tweens>().Move(*cam, act_pos + duv::Vec3{p.x, 0, p.z}, 0.0);
}

void CameraManage::OnMoveActionToGame() {
  duv::GameObject* cam = cameraMain.get();
  if (cam) {
    auto& tweens = engine().Get<duv::Tweens>();
    duv::TweenDef arrive;
    arrive.onComplete = [this] { OnArrive(); };
    tweens.MoveLocal(*cam, endVec, 1.0, std::move(arrive));
    tweens.RotateLocal(*cam, duv::Quat::Euler(endRotate), 1.0);
    if (auto* c = cam->GetComponent<duv::Camera>()) tweens.FieldOfView(*c, endFieldOfView, 1.0);
  }
  ShowBattleHud();
}

void CameraManage::OnArrive() {
  isFollowPlayer = true;
  engine().log().Info("<color=red>//镜头完成后  显示battle</color>");
  act_pos = endVec;
  if (InputManager* steering = InputManager::GetInstance()) steering->isBattle = true;
}

void CameraManage::OnMoveGameToAction() {
  isFollowPlayer = false;
  duv::GameObject* cam = cameraMain.get();
  if (!cam) return;
  auto& tweens = engine().Get<duv::Tweens>();
  tweens.MoveLocal(*cam, stateVec, 1.0);
  tweens.RotateLocal(*cam, duv::Quat::Euler(stateRotate), 1.0);
  if (auto* c = cam->GetComponent<duv::Camera>()) tweens.FieldOfView(*c, stateFieldOfView, 1.0);
}

}  // namespace game
