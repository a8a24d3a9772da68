#include <cmath>

#include "content/effects/EffectBuilders.h"
#include "content/tops/Shapes.h"
#include "content/tops/Spin.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace content {

namespace {

// Units: on the top this is scaled 0.8, so the bubble (radius 0.19 round a centre 0.125 up) closes round a
// top of radius 0.1 and height 0.2 with room to spare.
constexpr float kBubbleRadius = 0.19f;
constexpr float kBubbleCentre = 0.125f;

duv::Mesh Bubble() {
  duv::Mesh m = duv::MakeSphere(kBubbleRadius, 16, 32, {0.45f, 0.85f, 1.0f, 0.22f});
  // Brighter lines of latitude and longitude, so that the turning shield reads as a shell.
  const duv::Vec4 line{0.7f, 0.97f, 1.0f, 0.55f};
  for (std::size_t i = 0; i < m.positions.size(); ++i) {
    duv::Vec3 p = m.positions[i];
    float lat = std::asin(std::fmax(-1.0f, std::fmin(1.0f, p.y / kBubbleRadius))) * duv::kRad2Deg;
    float lon = std::atan2(p.z, p.x) * duv::kRad2Deg + 360.0f;
    bool onLat = std::fabs(std::fmod(lat + 90.0f + 5.0f, 22.5f) - 5.0f) < 1.0f;
    bool onLon = std::fabs(std::fmod(lon + 5.0f, 45.0f) - 5.0f) < 1.0f;
    if (onLat || onLon) m.colors[i] = line;
  }
  return m;
}

}  // namespace

void BuildShield(duv::Engine& engine, duv::GameObject& root) {
  duv::GameObject& shell = engine.CreateObject("Bubble", &root);
  shell.transform().SetLocalPosition({0, kBubbleCentre, 0});
  shell.AddComponent<Spin>().degreesPerSecond = 40;
  auto& r = shell.AddComponent<duv::MeshRenderer>(duv::ShareMesh(Bubble()));
  // The tint's alpha below 1 sends the bubble to the blended pass; the vertex alphas carry its pattern.
  r.color = {1, 1, 1, 0.95f};
  r.emissive = {0.04f, 0.12f, 0.2f};
  r.receiveShadows = false;

  duv::ParticleSystem& sparkles = AddParticles(engine, root, "Sparkles", {0, kBubbleCentre, 0});
  sparkles.loop = true;
  sparkles.duration = 1;
  sparkles.ratePerSecond = 12;
  sparkles.shape = duv::ParticleShape::Sphere;
  sparkles.radius = kBubbleRadius * 0.9f;
  sparkles.startSpeed = 0.03f;
  sparkles.lifetime = 0.9f;
  sparkles.startSize = 0.035f;
  sparkles.endSize = 0;
  sparkles.startColor = {0.85f, 1.0f, 1.0f, 1};
  sparkles.endColor = {0.3f, 0.8f, 1.0f, 0};
  sparkles.worldSpace = false;
  sparkles.maxParticles = 40;
}

}  // namespace content
