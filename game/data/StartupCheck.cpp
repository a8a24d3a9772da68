#include "game/data/StartupCheck.h"

#include <string>

#include "game/data/ConfigError.h"
#include "game/data/InitData.h"
#include "game/data/ItemAssets.h"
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

constexpr const char* kPackagePath = "UI/DuvUve";

// The package's path with the file (or folder) it was read from, for the first words of an error.
std::string PackageLabel(duv::Engine& engine, const duv::UiPackage& package) {
  // A package joined from a folder has no one file to name; then the folder is named.
  std::string label = kPackagePath;
  label += package.source() != kPackagePath ? " (" + package.source() + ")"
                                            : " (" + engine.assets().root() + "/" + kPackagePath + "/)";
  return label;
}

// Every row of a table the shop pages through has its template and a page of the shop's controller "c1".
template <class Row>
void CheckShopRows(duv::Engine& engine, const std::map<int32_t, Row>& rows, const char* table,
                   const char* what, std::string (*templatePath)(int), int pages,
                   const std::string& packageLabel) {
  for (const auto& [id, row] : rows) {
    const std::string named = std::string("DataConfigs/") + table + ": " + what + " " + std::to_string(id);
    if (!engine.assets().HasTemplate(templatePath(id)))
      throw ConfigError(named + " has no template \"" + templatePath(id) + "\"");
    if (id > pages)
      throw ConfigError(named + " has no page in the shop: the controller \"c1\" of \"SelectUI\" in " +
                        packageLabel + " has " + std::to_string(pages));
  }
}

}  // namespace

void CheckTableRows(duv::Engine& engine) {
  const duv::UiPackage& package = engine.Get<duv::UiRoot>().AddPackage(kPackagePath);
  int pages = 0;
  if (const duv::UiItemDef* shop = package.FindItem("SelectUI"); shop && shop->component)
    for (const duv::UiControllerDef& c : shop->component->controllers)
      if (c.name == "c1") pages = static_cast<int>(c.pages.size());
  const std::string label = PackageLabel(engine, package);
  CheckShopRows(engine, InitData::Of(engine).cfg_duvuvebase_list, "DuvUveBase", "top", TopTemplate, pages,
                label);
  CheckShopRows(engine, InitData::Of(engine).cfg_scenebase_list, "SceneBase", "arena", ArenaTemplate, pages,
                label);
}

void CheckDesignerData(duv::Engine& engine) {
  PlayerData::Load(engine);

  const duv::UiPackage& package = engine.Get<duv::UiRoot>().AddPackage(kPackagePath);
  const std::string label = PackageLabel(engine, package);
  for (const NeededComponent& c : kNeeded) {
    const duv::UiItemDef* item = package.FindItem(c.name);
    if (!item || (item->kind != duv::UiItemKind::Component && item->kind != duv::UiItemKind::Button)) {
      throw ConfigError(label + ": has no component \"" + c.name + "\", which " + c.usedFor + " is made of");
    }
  }
}

}  // namespace game
