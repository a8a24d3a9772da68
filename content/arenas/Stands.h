// Tiered stands round an arena and the crowd sitting on them: decoration only, no colliders.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"

namespace content {

struct StandsDef {
  float innerRadius = 3.1f;  // foot of the first riser, template units
  float baseY = -0.6f;       // the ground the stands stand on
  int rows = 4;
  float rowDepth = 0.34f;
  float rowRise = 0.2f;
  duv::Vec4 tread{0.6f, 0.42f, 0.26f, 1};
  duv::Vec4 riser{0.42f, 0.27f, 0.16f, 1};
  duv::Vec4 back{0.3f, 0.2f, 0.13f, 1};
  int segments = 72;
};

struct CrowdDef {
  float spacing = 0.19f;  // between neighbours along a row, template units
  float fill = 0.85f;     // share of seats taken
  std::vector<duv::Vec4> shirts;
  std::uint32_t seed = 1;
};

duv::Mesh MakeStands(const StandsDef& def);
// Seated figures on every row of `stands`, each a shirt and a head, with a little jitter so rows look alive.
duv::Mesh MakeCrowd(const StandsDef& stands, const CrowdDef& crowd);

// Radius of the outer edge of the stands.
float StandsOuterRadius(const StandsDef& def);

}  // namespace content
