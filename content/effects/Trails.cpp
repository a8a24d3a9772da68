/*
 * Gives an object the ribbon it leaves behind and lets it fade by taking the end colour's alpha to
 * 0. The enemy's is thin, red and short-lived; the player's is wider, lasts longer, blends
 * additively and comes with glitter on a child object and the player marker.
 */
#include "content/effects/EffectBuilders.h"
#include "content/effects/PlayerMarker.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace content {

void BuildEnemyTrail(duv::Engine&, duv::GameObject& root) {
  auto& trail = root.AddComponent<duv::TrailRenderer>();
  trail.time = 0.45f;
  trail.startWidth = 0.07f;
  trail.endWidth = 0;
  trail.startColor = {1.0f, 0.3f, 0.24f, 0.85f};
  trail.endColor = {0.8f, 0.08f, 0.08f, 0};
  trail.minVertexDistance = 0.02f;
}

void BuildPlayerTrail(duv::Engine& engine, duv::GameObject& root) {
  auto& trail = root.AddComponent<duv::TrailRenderer>();
  trail.time = 0.6f;
  trail.startWidth = 0.17f;
  trail.endWidth = 0.01f;
  trail.startColor = {0.4f, 0.95f, 1.0f, 0.95f};
  trail.endColor = {1.0f, 0.78f, 0.25f, 0};
  trail.minVertexDistance = 0.02f;
  trail.additive = true;

  duv::GameObject& glitter = engine.CreateObject("Glitter", &root);
  auto& ps = glitter.AddComponent<duv::ParticleSystem>();
  ps.loop = true;
  ps.duration = 1;
  ps.ratePerSecond = 12;
  ps.shape = duv::ParticleShape::Sphere;
  ps.radius = 0.04f;
  ps.startSpeed = 0.06f;
  ps.lifetime = 0.5f;
  ps.startSize = 0.05f;
  ps.endSize = 0;
  ps.startColor = {1.0f, 0.92f, 0.55f, 1};
  ps.endColor = {0.4f, 0.9f, 1.0f, 0};
  // At 12 a second living 0.5 s each, about 6 sparks exist at once, so the cap of 40 is headroom
  // for a higher rate.
  ps.maxParticles = 40;

  AddPlayerMarker(engine, root);
}

}  // namespace content
