// Builds a top's meshes from its look: the lathed body with its trim, the gems, and the hovering halo.
#pragma once

#include "content/tops/TopLook.h"
#include "platform/render/Mesh.h"

namespace content {

struct TopModel {
  duv::Mesh body;       // everything painted; its origin is the tip
  duv::Mesh gems;       // jewels, drawn by their own renderer so that they can glow; may be empty
  duv::Vec3 gemGlow{};  // emissive of the gems' renderer
  duv::Mesh halo;       // a ring over the crown that turns on its own; may be empty
  duv::Vec3 haloGlow{};
};

enum class TopDetail { Full, Far, Near };

// Model units: the tip at the origin, about kTopHeight tall and kTopRadius wide. `Far` rounds the round
// parts with fewer sides, for a top seen small across the arena, `Near` with more, for a close-up that fills
// the screen (the victory's zoom); the outline and colours stay.
TopModel BuildTopModel(const TopLook& look, TopDetail detail = TopDetail::Full);

}  // namespace content
