#include "game/data/StartupCheck.h"

#include <string>

#include "game/data/ConfigError.h"
#include "game/data/PlayerData.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiPackage.h"
#include "platform/ui/UiRoot.h"

namespace game {

namespace {

struct NeededComponent {
  const char* name;
  const char* usedFor;
};

// Every component the game creates by name, and where a player would meet it.
constexpr NeededComponent kNeeded[] = {
    {"MainUI", "the main screen"},       {"HeadBar", "the name above every top"},
    {"TipBoxUI", "the tip box"},         {"SelectUI", "the shop"},
    {"SetUI", "the settings window"},    {"BattleUI", "the battle display"},
    {"SuccessUI", "the victory window"}, {"FailedUI", "the defeat window"},
};

}  // namespace

void CheckDesignerData(duv::Engine& engine) {
  PlayerData::Load(engine);

  constexpr const char* kPath = "UI/DuvUve";
  const duv::UiPackage& package = engine.Get<duv::UiRoot>().AddPackage(kPath);
  // A package joined from a folder has no one file to name; then the folder is named.
  std::string label = kPath;
  label += package.source() != kPath ? " (" + package.source() + ")"
                                     : " (" + engine.assets().root() + "/" + kPath + "/)";
  for (const NeededComponent& c : kNeeded) {
    const duv::UiItemDef* item = package.FindItem(c.name);
    if (!item || (item->kind != duv::UiItemKind::Component && item->kind != duv::UiItemKind::Button)) {
      throw ConfigError(label + ": has no component \"" + c.name + "\", which " + c.usedFor + " is made of");
    }
  }
}

}  // namespace game
