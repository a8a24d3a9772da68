// Finds the ground under a point: the highest shadow-receiving mesh surface straight below it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/detail/SceneGather.h"

namespace duv::detail {

// A mesh's triangles bucketed by their box on its own XZ plane: a ray along the mesh's Y tests only the
// triangles of one cell (a floor of thousands of triangles, probed under twenty tops a frame).
struct GroundGrid {
  float minX = 0, minZ = 0, cellX = 1, cellZ = 1;
  int nx = 0, nz = 0;
  std::vector<std::uint32_t>
      start;  // per cell, where its triangles begin in `triangles`; one more at the end
  std::vector<std::uint32_t> triangles;  // the first index of each triangle in the mesh's index list

  static GroundGrid Build(const Mesh& mesh);
};

struct GroundReceiver {
  const Mesh* mesh;
  Mat4 model;
  Bounds worldBounds;
  const GameObject* object;
  Mat4 worldToLocal;  // the inverse of `model`: rays go into the mesh's space, not every vertex out of it
  const GroundGrid* grid = nullptr;  // used when world "down" is the mesh's own -Y; every triangle otherwise
};

// Receivers from the opaque meshes that accept shadows. `localBounds(sharedMesh)` supplies each mesh's own
// box, `gridOf(sharedMesh)` its grid (or nullptr).
template <class BoundsOf, class GridOf>
void CollectReceivers(const std::vector<MeshItem>& opaque, BoundsOf localBounds, GridOf gridOf,
                      std::vector<GroundReceiver>& out);
template <class BoundsOf>
void CollectReceivers(const std::vector<MeshItem>& opaque, BoundsOf localBounds,
                      std::vector<GroundReceiver>& out) {
  CollectReceivers(
      opaque, localBounds, [](const auto&) -> const GroundGrid* { return nullptr; }, out);
}

// World Y of the highest receiver surface under `origin` and not above it, skipping meshes on `exclude` or
// its descendants (an object does not catch its own shadow). `fallback` when nothing is hit.
float FindGroundHeight(Vec3 origin, const std::vector<GroundReceiver>& receivers, const GameObject* exclude,
                       float fallback);

}  // namespace duv::detail

#include "platform/render/MeshRenderer.h"

namespace duv::detail {

template <class BoundsOf, class GridOf>
void CollectReceivers(const std::vector<MeshItem>& opaque, BoundsOf localBounds, GridOf gridOf,
                      std::vector<GroundReceiver>& out) {
  out.clear();
  for (const MeshItem& item : opaque) {
    if (!item.renderer->receiveShadows) continue;
    const Mesh* mesh = item.renderer->mesh.get();
    out.push_back({mesh, item.model, localBounds(item.renderer->mesh).Transformed(item.model), item.object,
                   item.model.Inverse(), gridOf(item.renderer->mesh)});
  }
}

}  // namespace duv::detail
