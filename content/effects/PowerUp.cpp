#include "content/effects/EffectBuilders.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace content {

void BuildPowerUp(duv::Engine&, duv::GameObject& root) {
  // One system on the root, since the game plays only the first it finds. A near-flat cone throws the burst
  // outwards round the top; seen from the battle camera it opens as a golden ring.
  auto& ps = root.AddComponent<duv::ParticleSystem>();
  ps.playOnAwake = false;
  ps.duration = 0.3f;
  ps.burstCount = 48;
  ps.ratePerSecond = 40;
  ps.coneAngle = 88;
  ps.radius = 0.08f;
  ps.startSpeed = 1.3f;
  ps.speedRandom = 0.25f;
  ps.drag = 2.6f;
  ps.lifetime = 0.7f;
  ps.lifetimeRandom = 0.15f;
  ps.startSize = 0.08f;
  ps.endSize = 0.02f;
  ps.startColor = {1.0f, 0.88f, 0.4f, 1};
  ps.endColor = {1.0f, 0.45f, 0.1f, 0};
  ps.worldSpace = false;
  ps.maxParticles = 120;
}

}  // namespace content
