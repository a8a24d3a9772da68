/*
 * Walks a tree of game objects depth first and files their enabled components into per-kind draw
 * lists. GatherScene checks the root, then Visit handles each object before its children. Results
 * are appended, so several roots can share one SceneItems, and Clear starts afresh. The lists hold
 * raw pointers into the scene and must not outlive it.
 */
#include "platform/render/detail/SceneGather.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UiPanel3D.h"

namespace duv::detail {

void SceneItems::Clear() {
  opaque.clear();
  transparent.clear();
  shadows.clear();
  trails.clear();
  particles.clear();
  panels.clear();
  lines.clear();
}

namespace {

void Visit(const GameObject& obj, SceneItems& out, const std::unordered_set<const GameObject*>* skip) {
  // Returning here, before the child loop, is what leaves out the whole subtree.
  if (skip && skip->count(&obj)) return;
  for (const auto& c : obj.components()) {
    const Component* comp = c.get();
    if (!comp->enabled()) continue;
    if (auto* mr = dynamic_cast<const MeshRenderer*>(comp)) {
      // Colour alpha picks the list: 1 is opaque, 0.5 transparent, and 0 is dropped.
      if (!mr->mesh || mr->mesh->indices.empty() || mr->color.w <= 0) continue;
      MeshItem item{mr, &obj, obj.transform().localToWorld()};
      (mr->color.w < 1.0f ? out.transparent : out.opaque).push_back(item);
    } else if (auto* bs = dynamic_cast<const BlobShadow*>(comp)) {
      out.shadows.push_back(bs);
    } else if (auto* tr = dynamic_cast<const TrailRenderer*>(comp)) {
      out.trails.push_back(tr);
    } else if (auto* ps = dynamic_cast<const ParticleSystem*>(comp)) {
      if (ps->particleCount() > 0) out.particles.push_back(ps);
    } else if (auto* panel = dynamic_cast<const UiPanel3D*>(comp)) {
      if (panel->ui()) out.panels.push_back(panel);
    }
  }
  for (std::size_t i = 0; i < obj.childCount(); ++i) {
    const GameObject& ch = obj.child(i);
    // The object's own flag is enough here, since the walk only gets this far through parents
    // already accepted.
    if (ch.activeSelf() && !ch.isDestroying()) Visit(ch, out, skip);
  }
}

}  // namespace

void GatherScene(const GameObject& root, bool rootAlwaysActive, SceneItems& out,
                 const std::unordered_set<const GameObject*>* skip) {
  // Ancestors are checked once, at the root, because Visit never looks upwards.
  if (!rootAlwaysActive && (!root.activeInHierarchy() || root.isDestroying())) return;
  Visit(root, out, skip);
}

}  // namespace duv::detail
