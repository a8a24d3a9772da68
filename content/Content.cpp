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
// Marks an engine whose content is in, with what was made; kept in its assets so that it lives and dies
// with the engine.
constexpr const char* kMarker = "content/registered";
}  // namespace

void RegisterContent(duv::Engine& engine, const ContentSheets& sheets) {
  if (engine.assets().Load<ContentItems>(kMarker)) return;
  auto items = std::make_shared<ContentItems>();
  items->tops = RegisterTopTemplates(engine, sheets.topLooks);
  items->arenas = RegisterArenaTemplates(engine, sheets.arenas);
  engine.assets().Register<ContentItems>(kMarker, items);
  engine.components().Register<Spin>("Spin");
  RegisterEffectTemplates(engine);
  RegisterSounds(engine);
  RegisterFolderPackage(engine, "UI/DuvUve", "DuvUve");
}

const ContentItems& ItemsOf(duv::Engine& engine) {
  static const ContentItems kNone;
  auto items = engine.assets().Load<ContentItems>(kMarker);
  return items ? *items : kNone;
}

void RegisterPictures(duv::Engine& engine, duv::Renderer& renderer) {
  RegisterShopPictures(engine, renderer);
}

}  // namespace content
