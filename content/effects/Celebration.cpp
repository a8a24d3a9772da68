#include "content/effects/EffectBuilders.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace content {

namespace {

// Paper confetti: alpha blended so that it reads on the light floors, falling slowly with a flutter of drag.
void Confetti(duv::ParticleSystem& ps, duv::Vec4 from, duv::Vec4 to) {
  ps.loop = true;
  ps.duration = 2;
  ps.additive = false;
  ps.startSize = 0.045f;
  ps.endSize = 0.03f;
  ps.startColor = from;
  ps.endColor = to;
  ps.maxParticles = 160;
}

}  // namespace

void BuildCelebration(duv::Engine& engine, duv::GameObject& root) {
  // The celebration stands just in front of the main screen's top, so it frames it: fountains at the sides
  // of the picture, a rain of confetti over it and stars round it.
  struct Fountain {
    float x, tilt;
    duv::Vec4 a, b;
  };
  const Fountain fountains[] = {
      {-0.46f, -16, {1.0f, 0.25f, 0.3f, 1}, {1.0f, 0.8f, 0.2f, 0.9f}},
      {-0.46f, -10, {0.3f, 0.85f, 1.0f, 1}, {0.5f, 0.4f, 1.0f, 0.9f}},
      {0.46f, 16, {1.0f, 0.85f, 0.2f, 1}, {0.3f, 0.95f, 0.5f, 0.9f}},
      {0.46f, 10, {1.0f, 0.4f, 0.9f, 1}, {1.0f, 0.55f, 0.2f, 0.9f}},
  };
  // The root's own system, the one the game finds first and sets looping (all of them loop anyway): a few
  // golden glints floating up.
  auto& glints = root.AddComponent<duv::ParticleSystem>();
  glints.loop = true;
  glints.duration = 1;
  glints.ratePerSecond = 10;
  glints.coneAngle = 40;
  glints.radius = 0.3f;
  glints.startSpeed = 0.9f;
  glints.lifetime = 1.2f;
  glints.gravity = 0.15f;
  glints.startSize = 0.06f;
  glints.endSize = 0;
  glints.startColor = {1.0f, 0.9f, 0.5f, 1};
  glints.endColor = {1.0f, 0.6f, 0.2f, 0};
  for (const Fountain& f : fountains) {
    duv::ParticleSystem& ps = AddParticles(engine, root, "Fountain", {f.x, 0, 0.1f}, {0, 0, f.tilt});
    Confetti(ps, f.a, f.b);
    ps.ratePerSecond = 26;
    ps.coneAngle = 12;
    ps.radius = 0.04f;
    ps.startSpeed = 2.6f;
    ps.speedRandom = 0.25f;
    ps.lifetime = 1.7f;
    ps.gravity = 0.3f;
    ps.drag = 0.6f;
  }
  for (duv::Vec4 c :
       {duv::Vec4{1.0f, 0.3f, 0.35f, 1}, duv::Vec4{0.35f, 0.8f, 1.0f, 1}, duv::Vec4{1.0f, 0.85f, 0.25f, 1}}) {
    duv::ParticleSystem& rain = AddParticles(engine, root, "Rain", {0, 1.9f, 0.25f});
    Confetti(rain, c, c);
    rain.shape = duv::ParticleShape::Sphere;
    rain.radius = 0.65f;
    rain.ratePerSecond = 8;
    rain.startSpeed = 0.12f;
    rain.lifetime = 3.2f;
    rain.gravity = 0.1f;
    rain.drag = 0.8f;
  }
  duv::ParticleSystem& stars = AddParticles(engine, root, "Stars", {0, 0.55f, 0.3f});
  stars.loop = true;
  stars.duration = 1;
  stars.ratePerSecond = 18;
  stars.shape = duv::ParticleShape::Sphere;
  stars.radius = 0.7f;
  stars.startSpeed = 0.08f;
  stars.lifetime = 0.8f;
  stars.startSize = 0.09f;
  stars.endSize = 0;
  stars.startColor = {1.0f, 0.95f, 0.6f, 1};
  stars.endColor = {1.0f, 0.7f, 0.2f, 0};
}

}  // namespace content
