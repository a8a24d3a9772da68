// CPU-built geometry for ground shadows, trail ribbons and particle billboards, streamed to the GPU each
// frame.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace duv {
class TrailRenderer;
class ParticleSystem;
struct DebugLine;
}  // namespace duv

namespace duv::detail {

struct EffectVertex {
  float x, y, z;
  float r, g, b, a;
  float u, v;  // shape coordinates, -1..1, read by the effect shader
};

struct EffectView {
  Vec3 cameraPosition;
  Vec3 cameraRight;  // world
  Vec3 cameraUp;     // world
  double now = 0;    // scaled game time
};

// A flat square on the plane y = `center.y`, `radius` from the centre to each edge.
void AppendShadow(std::vector<EffectVertex>& out, Vec3 center, float radius, float opacity);
// The trail's stored points and then `head`, as a ribbon facing the camera; widths times `scale`.
void AppendTrail(std::vector<EffectVertex>& out, const TrailRenderer& trail, Vec3 head, float scale,
                 const EffectView& view);
// A line as a thin ribbon facing the camera, `width` world units across.
void AppendLine(std::vector<EffectVertex>& out, const DebugLine& line, float width, const EffectView& view);
// One camera-facing square per particle. `toWorld` places local-space particles; `scale` multiplies sizes.
void AppendParticles(std::vector<EffectVertex>& out, const ParticleSystem& system, const Mat4& toWorld,
                     float scale, const EffectView& view);

}  // namespace duv::detail
