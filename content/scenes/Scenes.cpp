/*
 * Registers the scenes in build-index order, so moving a line renumbers them; both developer names
 * share one builder.
 */
#include "content/scenes/Scenes.h"

#include "content/scenes/DeveloperScene.h"
#include "content/scenes/LaunchScene.h"
#include "content/scenes/MainScene.h"
#include "platform/core/Engine.h"

namespace content {

void RegisterScenes(duv::Engine& engine) {
  engine.AddScene({"launch", BuildLaunchScene});
  engine.AddScene({"main", BuildMainScene});
  engine.AddScene({"AR", BuildDeveloperScene});
  engine.AddScene({"Battle", BuildDeveloperScene});
}

}  // namespace content
