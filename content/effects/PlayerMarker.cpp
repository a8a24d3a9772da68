#include "content/effects/PlayerMarker.h"

#include <algorithm>
#include <cmath>

#include "content/arenas/ArenaLayout.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace content {

void PlayerMarker::OnUpdate() {
  duv::Engine& e = engine();
  // Looking the arena up is a walk of the scene: a few times a second is enough.
  if (frames_++ % 10 == 0) {
    bots_ = e.FindWithTag("enemy") != nullptr;
    if (!wall_) wall_ = e.FindWithTag("weiqiang");
  }
  auto* ring = gameObject().GetComponent<duv::MeshRenderer>();
  if (!ring) return;
  if (ring->enabled() != bots_) {
    ring->SetEnabled(bots_);
    for (std::size_t i = 0; i < gameObject().childCount(); ++i)
      if (auto* edge = gameObject().child(i).GetComponent<duv::MeshRenderer>()) edge->SetEnabled(bots_);
  }

  float closeness = 0;  // 0 far from the wall, 1 touching it
  duv::GameObject* wall = wall_.get();
  duv::Vec3 p = transform().position();
  if (wall && bots_) {
    float inner = kFloorRadius * wall->transform().lossyScale().x;
    duv::Vec3 c = wall->transform().position();
    float fromMiddle = std::hypot(p.x - c.x, p.z - c.z);
    closeness = std::clamp(1.0f - (inner - fromMiddle) / warnDistance, 0.0f, 1.0f);
    if (closeness > 0 && !rimGlow_) {
      duv::GameObject& glow = e.CreateObject("RimGlow");
      auto& mr =
          glow.AddComponent<duv::MeshRenderer>(duv::ShareMesh(duv::MakeRing(0.9f, 1.0f, 96)), warnColor);
      mr.unlit = true;
      mr.receiveShadows = false;
      rimGlow_ = &glow;
    }
    if (duv::GameObject* glow = rimGlow_.get()) {
      glow->transform().SetPosition({c.x, c.y + 0.01f, c.z});
      glow->transform().SetLocalScale(duv::Vec3::One() * inner);
      if (auto* mr = glow->GetComponent<duv::MeshRenderer>()) {
        float pulse = 0.75f + 0.25f * std::sin(static_cast<float>(e.time().realTime()) * 12.0f);
        mr->color.w = warnColor.w * closeness * pulse;
        mr->SetEnabled(closeness > 0);
      }
    }
  } else if (duv::GameObject* glow = rimGlow_.get()) {
    if (auto* mr = glow->GetComponent<duv::MeshRenderer>()) mr->SetEnabled(false);
  }
  // The ring itself warms towards the warning colour as the wall comes near.
  auto mix = [closeness](float a, float b) { return a + (b - a) * closeness; };
  ring->color = {mix(color.x, warnColor.x), mix(color.y, warnColor.y), mix(color.z, warnColor.z),
                 mix(color.w, warnColor.w)};
}

void PlayerMarker::OnDestroy() {
  if (duv::GameObject* glow = rimGlow_.get()) engine().Destroy(*glow);
}

void AddPlayerMarker(duv::Engine& engine, duv::GameObject& parent) {
  duv::GameObject& marker = engine.CreateObject("Marker", &parent);
  // The trail sits a little above the top's tip; the ring lies on the floor round the top's widest part.
  marker.transform().SetLocalPosition({0, -0.02f, 0});
  marker.transform().SetLocalScale(duv::Vec3::One() * 0.2f);
  auto& ring = marker.AddComponent<duv::MeshRenderer>(duv::ShareMesh(duv::MakeRing(0.7f, 1.0f, 40)),
                                                      duv::Vec4{0.25f, 0.95f, 1.0f, 0.9f});
  ring.unlit = true;
  ring.receiveShadows = false;
  ring.SetEnabled(false);
  marker.AddComponent<PlayerMarker>();
  // A thin dark edge keeps the ring apart from light floors and from rings painted on them.
  duv::GameObject& edge = engine.CreateObject("Edge", &marker);
  edge.transform().SetLocalPosition({0, -0.01f, 0});
  auto& dark = edge.AddComponent<duv::MeshRenderer>(duv::ShareMesh(duv::MakeRing(0.62f, 1.12f, 40)),
                                                    duv::Vec4{0.05f, 0.08f, 0.2f, 0.75f});
  dark.unlit = true;
  dark.receiveShadows = false;
  dark.SetEnabled(false);
}

}  // namespace content
