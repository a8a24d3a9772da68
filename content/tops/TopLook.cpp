#include "content/tops/TopLook.h"

namespace content {

namespace {

constexpr duv::Vec4 kIron{0.36f, 0.35f, 0.36f, 1};
constexpr duv::Vec4 kSteel{0.86f, 0.89f, 0.93f, 1};
constexpr duv::Vec4 kGold{1.0f, 0.82f, 0.34f, 1};
constexpr duv::Vec4 kPaleGold{1.0f, 0.93f, 0.62f, 1};

}  // namespace

std::vector<TopLook> ShippedTopLooks() {
  std::vector<TopLook> sheet;
  auto add = [&sheet](void (*fill)(TopLook&)) {
    TopLook t;
    t.id = static_cast<int>(sheet.size()) + 1;
    fill(t);
    sheet.push_back(t);
  };
  // Each step up the shop adds something a player can see from the stands: trim, then blades, then gold and
  // gems, and finally light.
  add([](TopLook& t) {  // wood: the folk top every player starts with
    t.family = TopFamily::Wooden;
    t.accent = kIron;
    t.detail = {0.74f, 0.16f, 0.12f, 1};
    t.paintedSectors = 8;
    t.spinDegreesPerSecond = 600;
  });
  add([](TopLook& t) {  // bamboo
    t.family = TopFamily::Bamboo;
    t.accent = {0.86f, 0.78f, 0.5f, 1};
    t.detail = {0.2f, 0.44f, 0.22f, 1};
    t.paintedSectors = 6;
    t.spinDegreesPerSecond = 630;
  });
  add([](TopLook& t) {  // bronze
    t.accent = {0.55f, 0.34f, 0.17f, 1};
    t.detail = {0.36f, 0.2f, 0.1f, 1};
    t.rings = 1;
    t.studs = 6;
    t.paintedSectors = 6;
    t.spinDegreesPerSecond = 660;
  });
  add([](TopLook& t) {  // iron armour
    t.accent = kSteel;
    t.detail = {0.3f, 0.34f, 0.4f, 1};
    t.rings = 1;
    t.studs = 8;
    t.blades = 4;
    t.bladeKind = BladeKind::Block;
    t.spinDegreesPerSecond = 690;
  });
  add([](TopLook& t) {  // red flame
    t.accent = {0.22f, 0.2f, 0.22f, 1};
    t.detail = {1.0f, 0.78f, 0.2f, 1};
    t.rings = 1;
    t.blades = 6;
    t.bladeKind = BladeKind::Flame;
    t.topGem = true;
    t.gem = {0.95f, 0.2f, 0.1f, 1};
    t.spinDegreesPerSecond = 720;
  });
  add([](TopLook& t) {  // gold
    t.accent = kPaleGold;
    t.detail = {0.78f, 0.52f, 0.1f, 1};
    t.rings = 1;
    t.spikes = 8;
    t.crownPoints = 5;
    t.topGem = true;
    t.gem = {0.9f, 0.08f, 0.16f, 1};
    t.spinDegreesPerSecond = 740;
  });
  add([](TopLook& t) {  // platinum
    t.accent = {0.97f, 0.98f, 1.0f, 1};
    t.detail = {0.45f, 0.55f, 0.7f, 1};
    t.rings = 2;
    t.blades = 8;
    t.bladeKind = BladeKind::Swept;
    t.topGem = true;
    t.gem = {0.95f, 0.95f, 1.0f, 1};
    t.spinDegreesPerSecond = 760;
  });
  add([](TopLook& t) {  // diamond
    t.accent = {0.9f, 0.96f, 1.0f, 1};
    t.detail = {0.8f, 0.98f, 1.0f, 1};
    t.facets = 8;
    t.rings = 1;
    t.blades = 6;
    t.bladeKind = BladeKind::Crystal;
    t.topGem = true;
    t.glowing = true;
    t.gem = {0.55f, 0.95f, 1.0f, 1};
    t.spinDegreesPerSecond = 780;
  });
  add([](TopLook& t) {  // thunder
    t.accent = kGold;
    t.detail = {1.0f, 0.95f, 0.35f, 1};
    t.rings = 1;
    t.blades = 6;
    t.bladeKind = BladeKind::Lightning;
    t.rimGems = 3;
    t.topGem = true;
    t.glowing = true;
    t.gem = {0.8f, 0.7f, 1.0f, 1};
    t.spinDegreesPerSecond = 800;
  });
  add([](TopLook& t) {  // azure dragon
    t.accent = kGold;
    t.detail = {0.1f, 0.36f, 0.36f, 1};
    t.rings = 2;
    t.blades = 4;
    t.bladeKind = BladeKind::Claw;
    t.crownPoints = 4;
    t.rimGems = 4;
    t.topGem = true;
    t.glowing = true;
    t.gem = {0.4f, 1.0f, 0.78f, 1};
    t.spinDegreesPerSecond = 820;
  });
  add([](TopLook& t) {  // phoenix
    t.accent = kGold;
    t.detail = {1.0f, 0.28f, 0.1f, 1};
    t.rings = 1;
    t.blades = 6;
    t.bladeKind = BladeKind::Wing;
    t.crownPoints = 5;
    t.rimGems = 6;
    t.topGem = true;
    t.glowing = true;
    t.gem = {1.0f, 0.62f, 0.2f, 1};
    t.spinDegreesPerSecond = 840;
  });
  add([](TopLook& t) {  // star overlord
    t.accent = kGold;
    t.detail = {0.86f, 0.9f, 1.0f, 1};
    t.rings = 2;
    t.spikes = 10;
    t.crownPoints = 5;
    t.rimGems = 8;
    t.topGem = true;
    t.glowing = true;
    t.gem = {0.6f, 0.82f, 1.0f, 1};
    t.halo = true;
    t.spinDegreesPerSecond = 870;
  });
  add([](TopLook& t) {  // supreme god king
    t.accent = kGold;
    t.detail = {1.0f, 0.95f, 0.78f, 1};
    t.rings = 2;
    t.spikes = 12;
    t.blades = 6;
    t.bladeKind = BladeKind::Swept;
    t.crownPoints = 8;
    t.rimGems = 8;
    t.topGem = true;
    t.glowing = true;
    t.gem = {1.0f, 0.62f, 1.0f, 1};
    t.halo = true;
    t.spinDegreesPerSecond = 900;
  });
  return sheet;
}

std::optional<TopLook> TopLookFor(const std::vector<TopLook>& sheet, int id, duv::Vec4 main) {
  if (id < 1 || id > static_cast<int>(sheet.size())) return std::nullopt;
  TopLook t = sheet[static_cast<std::size_t>(id - 1)];
  t.main = main;
  return t;
}

}  // namespace content
