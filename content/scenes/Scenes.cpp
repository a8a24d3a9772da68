#include "content/scenes/Scenes.h"

#include "content/scenes/LaunchScene.h"
#include "content/scenes/MainScene.h"
#include "platform/core/Engine.h"

namespace content {

namespace {
// The developer shortcuts' scenes: a camera over an empty floor, enough to show the switch happened.
void BuildDeveloperScene(duv::Engine& e) {
  auto& cam = e.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 2, -6});
  cam.transform().SetLocalEulerAngles({15, 0, 0});
  cam.AddComponent<duv::Camera>().fieldOfView = 40;
}
}  // namespace

void RegisterScenes(duv::Engine& engine) {
  engine.AddScene({"launch", BuildLaunchScene});
  engine.AddScene({"main", BuildMainScene});
  engine.AddScene({"AR", BuildDeveloperScene});
  engine.AddScene({"Battle", BuildDeveloperScene});
}

}  // namespace content
