// The designer's sheet of the tops' looks: which parts each one has, so that a top grows grander with its
// ID.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace content {

// Model units at scale 1: the tip is the origin, the crown is at kTopHeight, the widest rim at kTopRadius.
constexpr float kTopHeight = 0.2f;
constexpr float kTopRadius = 0.1f;

enum class TopFamily {
  Wooden,  // a turned folk top: pear body, painted shoulder, handle stem
  Bamboo,  // a drum body with node ridges
  Battle,  // a metal battle top: tip, driver, weight disc, attack ring, face bolt
};

enum class BladeKind { None, Block, Flame, Swept, Crystal, Lightning, Claw, Wing };

struct TopLook {
  int id = 1;
  TopFamily family = TopFamily::Battle;
  duv::Vec4 main{1, 1, 1, 1};    // body paint, from the top's configuration row
  duv::Vec4 accent{1, 1, 1, 1};  // metal trim (tip, rings, bolt)
  duv::Vec4 detail{1, 1, 1, 1};  // second paint: painted sectors, blades
  int facets = 0;                // 0: a round body; else a cut body with this many sides
  int paintedSectors = 0;        // alternating slices on the shoulder, so the spin shows
  int rings = 0;                 // metal rings round the rim (0 to 2)
  int studs = 0;                 // rivets on the rim
  int blades = 0;
  BladeKind bladeKind = BladeKind::None;
  int spikes = 0;        // horizontal points out of the rim
  int crownPoints = 0;   // prongs round the bolt
  int rimGems = 0;       // small gems set in the top face
  bool topGem = false;   // a gem on the bolt
  bool glowing = false;  // gems glow (the top tier)
  duv::Vec4 gem{1, 1, 1, 1};
  bool halo = false;  // a glowing ring hovering over the crown
  float spinDegreesPerSecond = 720;
};

// The shipped sheet: the look of top 1 first, one look a top of "DataConfigs/DuvUveBase".
std::vector<TopLook> ShippedTopLooks();

// The look of top `id` in `sheet` painted with `main`; nothing when the sheet has no look for it.
std::optional<TopLook> TopLookFor(const std::vector<TopLook>& sheet, int id, duv::Vec4 main);

}  // namespace content
