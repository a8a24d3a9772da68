// Drives the main camera between the menu view and the battle view, and follows the player's top in battle.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class CameraManage : public duv::Cloneable<CameraManage> {
 public:
  CameraManage() = default;
  CameraManage(const CameraManage&) = default;
  ~CameraManage() override;
  // The engine's instance, from its creation until it goes; nullptr otherwise. Not owned.
  static CameraManage* GetInstance(const duv::Engine& engine) {
    return engine.instances().Get<CameraManage>();
  }

  duv::Ref<duv::GameObject> cameraMain;
  duv::Vec3 stateVec{0, 1.73f, -5.09f};
  duv::Vec3 stateRotate{13.2f, 0, 0};
  float stateFieldOfView = 34;
  duv::Vec3 endVec{0.07f, 10, -2};
  duv::Vec3 endRotate{60.808f, 0, 0};
  float endFieldOfView = 34;
  bool isFollowPlayer = false;

  // The scene sets the six view fields: "stateVec", "stateRotate", "endVec", "endRotate" as "x,y,z",
  // "stateFieldOfView", "endFieldOfView" as numbers.
  bool SetField(std::string_view name, std::string_view value) override;

  void OnMoveActionToGame();
  void OnMoveGameToAction();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnArrive();
  duv::Vec3 act_pos{};
};

}  // namespace game
