/*
 * Maps a top's ID and body colour to the list of parts its model is built from. TopLookFor starts
 * from TopLook's defaults, and a case writes just the fields its top needs: one that names no
 * family is a Battle top, and a count left out stays 0. BuildTopModel reads the result; its Wooden
 * and Bamboo branches take no rings, studs, blades, spikes or crown points from it.
 */
#include "content/tops/TopLook.h"

#include <algorithm>

namespace content {

namespace {

constexpr duv::Vec4 kIron{0.36f, 0.35f, 0.36f, 1};
constexpr duv::Vec4 kSteel{0.86f, 0.89f, 0.93f, 1};
constexpr duv::Vec4 kGold{1.0f, 0.82f, 0.34f, 1};
constexpr duv::Vec4 kPaleGold{1.0f, 0.93f, 0.62f, 1};

}  // namespace

TopLook TopLookFor(int id, duv::Vec4 main) {
  TopLook t;
  // Clamped before the switch, so 0 gives the look of top 1 and 20 that of top 13. The stored ID
  // is the clamped one, not the caller's.
  t.id = std::clamp(id, 1, kTopCount);
  t.main = main;
  // Each step up the shop adds something a player can see from the stands: trim, then blades, then gold and
  // gems, and finally light.
  switch (t.id) {
    case 1:  // wood: the folk top every player starts with
      t.family = TopFamily::Wooden;
      t.accent = kIron;
      t.detail = {0.74f, 0.16f, 0.12f, 1};
      t.paintedSectors = 8;
      t.spinDegreesPerSecond = 600;
      break;
    case 2:  // bamboo
      t.family = TopFamily::Bamboo;
      t.accent = {0.86f, 0.78f, 0.5f, 1};
      t.detail = {0.2f, 0.44f, 0.22f, 1};
      t.paintedSectors = 6;
      t.spinDegreesPerSecond = 630;
      break;
    case 3:  // bronze
      t.accent = {0.55f, 0.34f, 0.17f, 1};
      t.detail = {0.36f, 0.2f, 0.1f, 1};
      t.rings = 1;
      t.studs = 6;
      t.paintedSectors = 6;
      t.spinDegreesPerSecond = 660;
      break;
    case 4:  // iron armour
      t.accent = kSteel;
      t.detail = {0.3f, 0.34f, 0.4f, 1};
      t.rings = 1;
      // Studs are set half a step round: 8 of them start at 22.5 degrees and repeat every 45,
      // which keeps them off the 4 blades at 0, 90, 180 and 270.
      t.studs = 8;
      t.blades = 4;
      t.bladeKind = BladeKind::Block;
      t.spinDegreesPerSecond = 690;
      break;
    case 5:  // red flame
      t.accent = {0.22f, 0.2f, 0.22f, 1};
      t.detail = {1.0f, 0.78f, 0.2f, 1};
      t.rings = 1;
      t.blades = 6;
      t.bladeKind = BladeKind::Flame;
      t.topGem = true;
      t.gem = {0.95f, 0.2f, 0.1f, 1};
      t.spinDegreesPerSecond = 720;
      break;
    case 6:  // gold
      t.accent = kPaleGold;
      t.detail = {0.78f, 0.52f, 0.1f, 1};
      t.rings = 1;
      t.spikes = 8;
      t.crownPoints = 5;
      t.topGem = true;
      t.gem = {0.9f, 0.08f, 0.16f, 1};
      t.spinDegreesPerSecond = 740;
      break;
    case 7:  // platinum
      t.accent = {0.97f, 0.98f, 1.0f, 1};
      t.detail = {0.45f, 0.55f, 0.7f, 1};
      t.rings = 2;
      t.blades = 8;
      t.bladeKind = BladeKind::Swept;
      t.topGem = true;
      t.gem = {0.95f, 0.95f, 1.0f, 1};
      t.spinDegreesPerSecond = 760;
      break;
    case 8:  // diamond
      t.accent = {0.9f, 0.96f, 1.0f, 1};
      t.detail = {0.8f, 0.98f, 1.0f, 1};
      // The body is turned with 8 sides instead of the usual round count, then shaded flat, giving
      // faces 45 degrees wide.
      t.facets = 8;
      t.rings = 1;
      t.blades = 6;
      t.bladeKind = BladeKind::Crystal;
      t.topGem = true;
      t.glowing = true;
      t.gem = {0.55f, 0.95f, 1.0f, 1};
      t.spinDegreesPerSecond = 780;
      break;
    case 9:  // thunder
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
      break;
    case 10:  // azure dragon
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
      break;
    case 11:  // phoenix
      t.accent = kGold;
      t.detail = {1.0f, 0.28f, 0.1f, 1};
      t.rings = 1;
      t.blades = 6;
      // Wings are mounted differently from the other kinds: AddRingsAndTrim tilts them up from the
      // shoulder.
      t.bladeKind = BladeKind::Wing;
      t.crownPoints = 5;
      t.rimGems = 6;
      t.topGem = true;
      t.glowing = true;
      t.gem = {1.0f, 0.62f, 0.2f, 1};
      t.spinDegreesPerSecond = 840;
      break;
    case 12:  // star overlord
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
      break;
    // Reached by ID 13 alone, thanks to the clamp. Raising kTopCount would send new IDs here until
    // they get a case of their own.
    default:  // supreme god king
      t.accent = kGold;
      t.detail = {1.0f, 0.95f, 0.78f, 1};
      t.rings = 2;
      // The 12 spikes start at 15 degrees and step by 30, so none shares an angle with the 6
      // blades at multiples of 60.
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
      break;
  }
  return t;
}

}  // namespace content
