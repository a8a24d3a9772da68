#include "content/scenes/MainScene.h"

#include "content/devpanels/DevPanels.h"
#include "content/scenes/ShowcaseTops.h"
#include "content/scenes/Wiring.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/devui/DevUi.h"

namespace content {

void BuildMainScene(duv::Engine& e) {
  // The controller first: its creation loads the tables before any other object of the scene needs them.
  Attach(e.CreateObject("GameMain"), "GameMainUI");

  auto& cam = e.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 1.73f, -5.09f});
  cam.transform().SetLocalEulerAngles({13.2f, 0, 0});
  auto& camera = cam.AddComponent<duv::Camera>();
  camera.fieldOfView = 34;
  camera.clearColor = {0.09f, 0.11f, 0.18f, 1};

  Attach(e.CreateObject("InputManager"), "InputManager");
  // The battle view sits further back than the manager's initial values, so that the player's own top is in
  // the middle of the picture rather than just below its bottom edge.
  auto& views = Attach(e.CreateObject("CameraManage"), "CameraManage");
  SetFieldOrThrow(views, "endVec", "0.07,9,-5");

  auto& sound = e.CreateObject("VibrationManger");
  auto& music = sound.AddComponent<duv::AudioSource>();
  music.loop = true;
  music.volume = 0.6f;
  music.SetClip(e.assets().Load<duv::AudioClip>("Audio/bgm_home"));
  SetFieldOrThrow(Attach(sound, "VibrationManger"), "Clips", "Audio/bgm_home;Audio/bgm_battle");

  AddShowcaseTops(e);

  // The testers' tuning panels exist only in developer runs: their K shortcut would wipe a player's screens.
  if (e.Find<duv::DevUi>()) BuildDevPanels(e);
}

}  // namespace content
