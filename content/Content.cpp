#include "content/Content.h"

#include <memory>

#include "content/arenas/ArenaTemplates.h"
#include "content/effects/Effects.h"
#include "content/pictures/Pictures.h"
#include "content/sounds/Sounds.h"
#include "content/tops/Spin.h"
#include "content/tops/TopTemplates.h"
#include "content/ui/PackageAssembly.h"
#include "platform/core/Engine.h"

namespace content {

namespace {
// Marks an engine whose content is in; kept in its assets so that it lives and dies with the engine.
struct ContentRegistered {};
constexpr const char* kMarker = "content/registered";
}  // namespace

void RegisterContent(duv::Engine& engine) {
  if (engine.assets().Load<ContentRegistered>(kMarker)) return;
  engine.assets().Register<ContentRegistered>(kMarker, std::make_shared<ContentRegistered>());
  engine.components().Register<Spin>("Spin");
  RegisterTopTemplates(engine);
  RegisterArenaTemplates(engine);
  RegisterEffectTemplates(engine);
  RegisterSounds(engine);
  RegisterFolderPackage(engine, "UI/DuvUve", "DuvUve");
}

void RegisterPictures(duv::Engine& engine, duv::Renderer& renderer) {
  RegisterShopPictures(engine, renderer);
}

}  // namespace content
