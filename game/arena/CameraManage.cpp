#include "game/arena/CameraManage.h"

#include <cstdlib>
#include <string>

#include "game/arena/ArenaHost.h"
#include "game/arena/InputManager.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

namespace game {

CameraManage::~CameraManage() = default;

void CameraManage::OnCreate() {
  engine().instances().Set(*this);
}

void CameraManage::OnDestroy() {
  engine().instances().Clear(*this);
}

namespace {
// Reads exactly `count` comma-separated numbers, with spaces allowed around them. For three, "0,
// 10,-2" passes, "0,10" fails at the missing comma and "0,10,-2,5" fails at the last check. A
// failure can leave `out` partly written.
bool ParseFloats(std::string_view text, float* out, int count) {
  // strtof needs a terminated string, which a string_view does not promise.
  std::string s(text);
  const char* p = s.c_str();
  for (int i = 0; i < count; ++i) {
    char* end = nullptr;
    out[i] = std::strtof(p, &end);
    if (end == p) return false;
    p = end;
    while (*p == ' ') ++p;
    if (i + 1 < count) {
      if (*p != ',') return false;
      ++p;
    }
  }
  while (*p == ' ') ++p;
  return *p == '\0';
}
}  // namespace

bool CameraManage::SetField(std::string_view name, std::string_view value) {
  // Parsing goes into this buffer first, so a malformed value leaves the field as it was.
  float v[3];
  duv::Vec3* vec = name == "stateVec"      ? &stateVec
                   : name == "stateRotate" ? &stateRotate
                   : name == "endVec"      ? &endVec
                   : name == "endRotate"   ? &endRotate
                                           : nullptr;
  if (vec) {
    if (!ParseFloats(value, v, 3)) return false;
    *vec = {v[0], v[1], v[2]};
    return true;
  }
  float* fov = name == "stateFieldOfView" ? &stateFieldOfView
               : name == "endFieldOfView" ? &endFieldOfView
                                          : nullptr;
  if (!fov || !ParseFloats(value, v, 1)) return false;
  *fov = v[0];
  return true;
}

void CameraManage::OnStart() {
  isFollowPlayer = false;
  duv::Camera* cam = engine().mainCamera();
  cameraMain = cam ? &cam->gameObject() : nullptr;
}

void CameraManage::OnUpdate() {
  if (!isFollowPlayer) return;
  ArenaHost* hub = ArenaHost::Of(engine());
  duv::GameObject* top = hub ? hub->PlayerTop() : nullptr;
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
  if (ArenaHost* host = ArenaHost::Of(engine())) host->ShowBattleHud();
}

void CameraManage::OnArrive() {
  isFollowPlayer = true;
  engine().log().Info("<color=red>//镜头完成后  显示battle</color>");
  act_pos = endVec;
  if (InputManager* steering = InputManager::GetInstance(engine())) steering->isBattle = true;
}

void CameraManage::OnMoveGameToAction() {
  // Cleared before the tweens start: otherwise OnUpdate would keep pulling the camera back to the
  // player.
  isFollowPlayer = false;
  duv::GameObject* cam = cameraMain.get();
  if (!cam) return;
  auto& tweens = engine().Get<duv::Tweens>();
  tweens.MoveLocal(*cam, stateVec, 1.0);
  tweens.RotateLocal(*cam, duv::Quat::Euler(stateRotate), 1.0);
  if (auto* c = cam->GetComponent<duv::Camera>()) tweens.FieldOfView(*c, stateFieldOfView, 1.0);
}

}  // namespace game
