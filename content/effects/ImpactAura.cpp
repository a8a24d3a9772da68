#include "content/effects/EffectBuilders.h"
#include "content/tops/Shapes.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace content {

namespace {

void Flames(duv::ParticleSystem& ps, float radius, float rate, float speed, float life, float size,
            duv::Vec4 from, duv::Vec4 to) {
  ps.loop = true;
  ps.duration = 1;
  ps.coneAngle = 16;
  ps.radius = radius;
  ps.ratePerSecond = rate;
  ps.startSpeed = speed;
  ps.speedRandom = 0.3f;
  ps.lifetime = life;
  ps.startSize = size;
  ps.endSize = size * 0.3f;
  ps.startColor = from;
  ps.endColor = to;
  ps.drag = 0.4f;
  ps.maxParticles = 120;
}

}  // namespace

// Units: on the top this is scaled 0.053, so 1.9 units is the top's own radius; the flames rise from a ring a
// little wider than the top and climb about five units (more than the top's height) before they die.
void BuildImpactAura(duv::Engine& engine, duv::GameObject& root) {
  auto& core = root.AddComponent<duv::ParticleSystem>();
  Flames(core, 2.1f, 50, 8.0f, 0.6f, 1.7f, {1.0f, 0.85f, 0.35f, 0.9f}, {1.0f, 0.3f, 0.05f, 0});
  // The outer tongues are blended rather than added, so that they stay red on the pale metal floor.
  auto& outer = AddParticles(engine, root, "Outer");
  Flames(outer, 2.5f, 36, 6.0f, 0.8f, 2.4f, {1.0f, 0.42f, 0.08f, 0.75f}, {0.75f, 0.08f, 0.02f, 0});
  outer.additive = false;
  auto& embers = AddParticles(engine, root, "Embers");
  Flames(embers, 2.3f, 14, 10.0f, 0.9f, 0.5f, {1.0f, 0.92f, 0.5f, 1}, {1.0f, 0.4f, 0.1f, 0});
  embers.coneAngle = 28;
  embers.endSize = 0;

  // A hot glow on the ground under the top, a hair above the floor.
  duv::GameObject& glow = engine.CreateObject("Glow", &root);
  glow.transform().SetLocalPosition({0, 0.2f, 0});
  auto& r =
      glow.AddComponent<duv::MeshRenderer>(duv::ShareMesh(duv::MakeDisc(2.6f, 32, {1.0f, 0.4f, 0.12f, 1})));
  r.color = {1, 1, 1, 0.35f};
  r.unlit = true;
  r.emissive = {0.25f, 0.06f, 0.0f};
  r.receiveShadows = false;
}

}  // namespace content
