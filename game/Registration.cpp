/*
 * Fills the engine's component registry, tying each behaviour class to the text name under which
 * content asks for it.
 */
#include "game/Registration.h"

#include "game/ads/AdsManager.h"
#include "game/ads/AdsPangleManager.h"
#include "game/arena/CameraManage.h"
#include "game/arena/InputManager.h"
#include "game/arena/MoveEnemy.h"
#include "game/arena/PlayerCollerTag.h"
#include "game/arena/PlayerCollision.h"
#include "game/arena/RotateVector3.h"
#include "game/arena/Test.h"
#include "game/arena/TestApply.h"
#include "game/arena/TestApplyScenePlayer.h"
#include "game/arena/TestSize.h"
#include "game/arena/Testlook.h"
#include "game/flow/GameMainUI.h"
#include "game/menus/VibrationManger.h"
#include "platform/core/Engine.h"

namespace game {

// The names are plain strings, so renaming a class does not change them; a changed string would no
// longer match content that uses the old one. A new behaviour needs its own line here, and its
// header above unless another brings it in, as happens with SpeedMove.
void RegisterBehaviours(duv::Engine& engine) {
  auto& r = engine.components();
  r.Register<GameMainUI>("GameMainUI");
  r.Register<InputManager>("InputManager");
  r.Register<CameraManage>("CameraManage");
  r.Register<VibrationManger>("VibrationManger");
  r.Register<TestSize>("TestSize");
  r.Register<MoveEnemy>("MoveEnemy");
  r.Register<PlayerCollerTag>("PlayerCollerTag");
  r.Register<PlayerCollision>("PlayerCollision");
  r.Register<RotateVector3>("RotateVector3");
  r.Register<SpeedMove>("SpeedMove");
  r.Register<Testlook>("Testlook");
  r.Register<TestApply>("TestApply");
  r.Register<TestApplyScenePlayer>("TestApplyScenePlayer");
  r.Register<Test>("Test");
  r.Register<AdsManager>("AdsManager");
  r.Register<AdsPangleManager>("AdsPangleManager");
}

}  // namespace game
