/*
 * Throws a copy of a knocked bot outwards while a ring spreads, sparks burst and the camera
 * shakes. The builder puts the fling component and two particle children on the prototype root;
 * OnStart then cuts the effect loose from the bot and sets up the copy, the ring and the camera.
 * OnUpdate drives all three from one age counter and destroys the object once they are finished.
 */
#include "content/effects/KnockOut.h"

#include <algorithm>
#include <cmath>

#include "content/effects/EffectBuilders.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UiPanel3D.h"

namespace content {

namespace {

// Copies the meshes of `from` and its children (not their trails, effects or head bars) under `to`,
// keeping every part's placement relative to `from`. False when nothing under `from` draws a mesh.
bool CopyLook(duv::Engine& engine, const duv::GameObject& from, duv::GameObject& to) {
  bool any = false;
  if (const auto* mr = from.GetComponent<duv::MeshRenderer>(); mr && from.activeInHierarchy()) {
    auto& copy = to.AddComponent<duv::MeshRenderer>(mr->mesh, mr->color);
    copy.farMesh = mr->farMesh;
    copy.farBelow = mr->farBelow;
    copy.emissive = mr->emissive;
    copy.unlit = mr->unlit;
    any = true;
  }
  for (std::size_t i = 0; i < from.childCount(); ++i) {
    const duv::GameObject& child = from.child(i);
    if (!child.activeInHierarchy() || child.GetComponent<duv::UiPanel3D>() ||
        child.GetComponent<duv::TrailRenderer>() || child.GetComponent<duv::ParticleSystem>() ||
        child.GetComponent<KnockOutFling>())
      continue;
    duv::GameObject& part = engine.CreateObject(child.name(), &to);
    part.transform().SetLocalPosition(child.transform().localPosition());
    part.transform().SetLocalRotation(child.transform().localRotation());
    part.transform().SetLocalScale(child.transform().localScale());
    // A child with no mesh of its own is kept when something deeper draws, since its transform
    // places those parts; an empty branch is removed again.
    if (CopyLook(engine, child, part))
      any = true;
    else
      engine.Destroy(part);
  }
  return any;
}

}  // namespace

void KnockOutFling::OnStart() {
  duv::Engine& e = engine();
  // Read before the effect leaves its parent, since the bot can't be reached through it
  // afterwards.
  duv::GameObject* bot = gameObject().parent();
  start_ = transform().position();
  // The burst and the ring stay where the bot went out, whatever happens to the bot.
  gameObject().SetParent(nullptr, true);
  // Drops the turn and scale taken from the bot, so the ring lies level and both it and the burst
  // keep world size.
  transform().SetLocalRotation(duv::Quat::Identity());
  transform().SetLocalScale(duv::Vec3::One());

  // Outwards is measured from the world origin with height dropped: a start at (3, y, 4) gives
  // (0.6, 0, 0.8). Within 0.001 of the origin the bot's heading serves, nudged so that one
  // pointing straight up still has a length to normalize.
  duv::Vec3 flat{start_.x, 0, start_.z};
  if (flat.Length() > 1e-3f)
    away_ = duv::Normalize(flat);
  else if (bot)
    away_ = duv::Normalize(duv::Vec3{bot->transform().forward().x, 0, bot->transform().forward().z} +
                           duv::Vec3{1e-4f, 0, 0});

  if (bot) {
    duv::GameObject& copy = e.CreateObject("KnockedTop");
    copy.transform().SetPosition(bot->transform().position());
    copy.transform().SetRotation(bot->transform().rotation());
    // The copy has no parent, so the bot's world scale becomes its local one.
    copy.transform().SetLocalScale(bot->transform().lossyScale());
    if (CopyLook(e, *bot, copy)) {
      copy_ = &copy;
      startRotation_ = copy.transform().rotation();
      velocity_ = away_ * outSpeed + duv::Vec3::Up() * upSpeed;
    } else {
      e.Destroy(copy);
    }
  }

  duv::GameObject& ring = e.CreateObject("ImpactRing", &gameObject());
  ring.transform().SetLocalPosition({0, 0.03f, 0});
  ring.transform().SetLocalScale(duv::Vec3::One() * ringRadius);
  auto& mr = ring.AddComponent<duv::MeshRenderer>(duv::ShareMesh(duv::MakeRing(0.72f, 1.0f, 40)),
                                                  duv::Vec4{1.0f, 0.85f, 0.35f, 0.9f});
  mr.unlit = true;
  mr.emissive = {0.6f, 0.45f, 0.1f};
  mr.receiveShadows = false;
  ring_ = &ring;

  if (duv::Camera* cam = e.mainCamera()) {
    camera_ = &cam->gameObject();
    shaking_ = true;
  }
}

// Takes the last turn off the camera before adding a new one, so turns don't pile up and the end
// gives back the camera's own rotation.
void KnockOutFling::Shake(float age) {
  duv::GameObject* cam = camera_.get();
  if (!cam || !shaking_) return;
  duv::Transform& t = cam->transform();
  // Someone else turned the camera since the last frame: their turn is the base, ours is gone with it.
  duv::Quat base = std::fabs(Dot(t.localRotation(), cameraWritten_)) > 0.999999f
                       ? t.localRotation() * cameraTurn_.Inverse()
                       : t.localRotation();
  if (age >= shakeSeconds) {
    t.SetLocalRotation(base);
    cameraTurn_ = duv::Quat::Identity();
    shaking_ = false;
    return;
  }
  // The fade is squared: halfway through the default 0.25 seconds the limit is 0.8 * 0.25 = 0.2
  // degrees.
  float fade = 1.0f - age / shakeSeconds;
  float a = shakeDegrees * fade * fade;
  cameraTurn_ = duv::Quat::Euler(a * std::sin(age * 95.0f), a * std::sin(age * 71.0f + 1.3f), 0);
  cameraWritten_ = base * cameraTurn_;
  t.SetLocalRotation(cameraWritten_);
}

void KnockOutFling::OnUpdate() {
  float dt = engine().time().deltaTime();
  age_ += dt;
  Shake(age_);

  if (duv::GameObject* ring = ring_.get()) {
    float k = std::min(1.0f, age_ / ringSeconds);
    // Fast at first, then easing: at k = 0.5 grow is 0.75, so the default radius is 0.2 * (1 + 5 *
    // 0.75) = 0.95 and the alpha 0.45.
    float grow = 1.0f - (1.0f - k) * (1.0f - k);
    ring->transform().SetLocalScale(duv::Vec3::One() * (ringRadius * (1.0f + (ringGrowth - 1.0f) * grow)));
    if (auto* mr = ring->GetComponent<duv::MeshRenderer>()) mr->color.w = 0.9f * (1.0f - k);
    if (k >= 1.0f) {
      engine().Destroy(*ring);
      ring_.Reset();
    }
  }

  if (duv::GameObject* copy = copy_.get()) {
    float t = age_;
    // Worked out from the age rather than stepped, so the path doesn't depend on the frame rate.
    // By default, at 1.1 seconds the copy is 2.86 units out and 0.825 below its start.
    duv::Vec3 p = start_ + velocity_ * t + duv::Vec3{0, -0.5f * gravity * t * t, 0};
    copy->transform().SetPosition(p);
    duv::Vec3 over = duv::Cross(duv::Vec3::Up(), away_);
    // Applied right to left: the spin about the copy's own axis, the starting pose, then the
    // tumble about a level axis square to the flight.
    copy->transform().SetRotation(duv::Quat::AngleAxis(tumblePerSecond * t, over) * startRotation_ *
                                  duv::Quat::AngleAxis(spinPerSecond * t, duv::Vec3::Up()));
    if (t >= flightSeconds) {
      engine().Destroy(*copy);
      copy_.Reset();
    }
  }

  if (!copy_ && !ring_ && !shaking_) engine().Destroy(gameObject());
}

// Passing the full shake length takes Shake's ending branch, which removes the last turn.
void KnockOutFling::OnDestroy() {
  // A scene change mid-shake must not leave the camera turned.
  if (shaking_) Shake(shakeSeconds);
  // The copy is not a child of this object, so it needs its own Destroy.
  if (duv::GameObject* copy = copy_.get()) engine().Destroy(*copy);
}

void BuildKnockOut(duv::Engine& engine, duv::GameObject& root) {
  root.AddComponent<KnockOutFling>();

  auto& sparks = AddParticles(engine, root, "Burst", {0, 0.15f, 0});
  sparks.duration = 0.1f;
  sparks.burstCount = 60;
  sparks.shape = duv::ParticleShape::Sphere;
  sparks.radius = 0.05f;
  sparks.startSpeed = 4.0f;
  sparks.speedRandom = 0.5f;
  sparks.lifetime = 0.45f;
  sparks.lifetimeRandom = 0.4f;
  sparks.startSize = 0.11f;
  sparks.endSize = 0;
  sparks.startColor = {1.0f, 0.98f, 0.8f, 1};
  sparks.endColor = {1.0f, 0.4f, 0.08f, 0};
  sparks.gravity = 0.9f;
  sparks.drag = 2.2f;

  // A single still particle that swells from 0.9 to 1.6 as it fades.
  auto& flash = AddParticles(engine, root, "Flash", {0, 0.2f, 0});
  flash.duration = 0.1f;
  flash.burstCount = 1;
  flash.radius = 0;
  flash.startSpeed = 0;
  flash.speedRandom = 0;
  flash.lifetime = 0.18f;
  flash.lifetimeRandom = 0;
  flash.startSize = 0.9f;
  flash.endSize = 1.6f;
  flash.startColor = {1.0f, 1.0f, 0.9f, 1};
  flash.endColor = {1.0f, 0.6f, 0.2f, 0};
}

}  // namespace content
