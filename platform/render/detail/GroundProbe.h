// Finds the ground under a point: the highest shadow-receiving mesh surface straight below it.
#pragma once

#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/detail/SceneGather.h"

namespace duv::detail {

struct GroundReceiver {
  const Mesh* mesh;
  Mat4 model;
  Bounds worldBounds;
  const GameObject* object;
  Mat4 worldToLocal;  // the inverse of `model`: rays go into the mesh's space, not every vertex out of it
};

// Receivers from the opaque meshes that accept shadows. `localBounds(sharedMesh)` supplies each mesh's own
// box.
template <class BoundsOf>
void CollectReceivers(const std::vector<MeshItem>& opaque, BoundsOf localBounds,
                      std::vector<GroundReceiver>& out);

// World Y of the highest receiver surface under `origin` and not above it, skipping meshes on `exclude` or
// its descendants (an object does not catch its own shadow). `fallback` when nothing is hit.
float FindGroundHeight(Vec3 origin, const std::vector<GroundReceiver>& receivers, const GameObject* exclude,
                       float fallback);

}  // namespace duv::detail

#include "platform/render/MeshRenderer.h"

namespace duv::detail {

template <class BoundsOf>
void CollectReceivers(const std::vector<MeshItem>& opaque, BoundsOf localBounds,
                      std::vector<GroundReceiver>& out) {
  out.clear();
  for (const MeshItem& item : opaque) {
    if (!item.renderer->receiveShadows) continue;
    const Mesh* mesh = item.renderer->mesh.get();
    out.push_back({mesh, item.model, localBounds(item.renderer->mesh).Transformed(item.model), item.object,
                   item.model.Inverse()});
  }
}

}  // namespace duv::detail
