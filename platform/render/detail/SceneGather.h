// Walks a scene tree and sorts what it finds into the lists the back-end draws from.
#pragma once

#include <unordered_set>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DebugLines.h"

namespace duv {
class GameObject;
class MeshRenderer;
class BlobShadow;
class TrailRenderer;
class ParticleSystem;
class UiPanel3D;
}  // namespace duv

namespace duv::detail {

struct MeshItem {
  const MeshRenderer* renderer;
  const GameObject* object;
  Mat4 model;
};

struct SceneItems {
  std::vector<MeshItem> opaque;
  std::vector<MeshItem> transparent;
  std::vector<const BlobShadow*> shadows;
  std::vector<const TrailRenderer*> trails;
  std::vector<const ParticleSystem*> particles;
  std::vector<const UiPanel3D*> panels;
  std::vector<DebugLine> lines;  // from the DebugLines service, when there is one

  void Clear();
};

// Collects from `root` and its descendants. Inactive objects and disabled components are skipped; with
// `rootAlwaysActive` the root's own activity (and that of its ancestors) is ignored, as for a template.
// Objects in `skip` (and what is below them) are left out: the UI draws the objects it hosts.
void GatherScene(const GameObject& root, bool rootAlwaysActive, SceneItems& out,
                 const std::unordered_set<const GameObject*>* skip = nullptr);

}  // namespace duv::detail
