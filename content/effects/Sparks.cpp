/*
 * Builds the contact effect from two particle systems, a burst of sparks on the root and a brief
 * flash on a child.
 */
#include "content/effects/EffectBuilders.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace content {

void BuildCollisionSparks(duv::Engine& engine, duv::GameObject& root) {
  auto& sparks = root.AddComponent<duv::ParticleSystem>();
  sparks.duration = 0.1f;
  sparks.burstCount = 26;
  sparks.shape = duv::ParticleShape::Sphere;
  // A tiny sphere, so the sparks start from nearly one point.
  sparks.radius = 0.01f;
  sparks.startSpeed = 1.8f;
  sparks.speedRandom = 0.5f;
  sparks.lifetime = 0.32f;
  sparks.lifetimeRandom = 0.4f;
  sparks.startSize = 0.045f;
  sparks.endSize = 0;
  sparks.startColor = {1.0f, 0.97f, 0.75f, 1};
  sparks.endColor = {1.0f, 0.45f, 0.1f, 0};
  sparks.gravity = 0.8f;
  sparks.drag = 1.5f;

  duv::GameObject& flashObj = engine.CreateObject("Flash", &root);
  auto& flash = flashObj.AddComponent<duv::ParticleSystem>();
  flash.duration = 0.1f;
  flash.burstCount = 1;
  // With no radius and no speed the one particle stays on the contact point, and its 0.12 lifetime
  // ends well before the sparks' base 0.32.
  flash.radius = 0;
  flash.startSpeed = 0;
  flash.speedRandom = 0;
  flash.lifetime = 0.12f;
  flash.lifetimeRandom = 0;
  flash.startSize = 0.32f;
  flash.endSize = 0.45f;
  flash.startColor = {1.0f, 1.0f, 0.9f, 0.9f};
  flash.endColor = {1.0f, 0.7f, 0.3f, 0};
}

}  // namespace content
