// Draws a shared mesh at its object's placement, lit, tinted by a base colour, optionally glowing; and the
// soft ground shadow an object may cast on the meshes below it.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace duv {

class MeshRenderer : public Cloneable<MeshRenderer> {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<const Mesh> m, Vec4 tint = {1, 1, 1, 1})
      : mesh(std::move(m)), color(tint) {}

  std::shared_ptr<const Mesh> mesh;  // shared: copies of a template draw the same mesh
  // A coarser version drawn while the object shows small: its bounds' radius under `farBelow` of the
  // view's half height. A small object's fine triangles cost the rasteriser without showing.
  std::shared_ptr<const Mesh> farMesh;
  float farBelow = 0.12f;
  // A finer version drawn while the object fills much of the view (a close-up): its bounds' radius over
  // `nearAbove` of the view's half height, where the usual mesh's facets would show as corners.
  std::shared_ptr<const Mesh> nearMesh;
  float nearAbove = 0.5f;
  Vec4 color{1, 1, 1, 1};      // multiplies the vertex colours; alpha below 1 draws blended after opaques
  Vec3 emissive{0, 0, 0};      // added after lighting (sRGB-valued, like the colours)
  bool unlit = false;          // vertex colour × tint + emissive, no lighting
  bool receiveShadows = true;  // ground shadows of BlobShadow objects may land on it

  std::string TypeName() const override { return "MeshRenderer"; }
};

// A soft round shadow on the ground below the object: on the highest shadow-receiving mesh under its centre,
// or at `groundHeight` when there is none. It fades and grows as the object rises.
class BlobShadow : public Cloneable<BlobShadow> {
 public:
  float radius = 0.5f;        // world units, at ground contact, before the object's scale
  float opacity = 0.55f;      // darkness at the centre, 0..1
  float groundHeight = 0.0f;  // world Y used when no receiving mesh lies below
  float fadeHeight = 3.0f;    // height above the ground at which the shadow has faded out, world units
  Vec3 offset{0, 0, 0};       // local offset of the shadow's centre from the object's origin, before scale

  std::string TypeName() const override { return "BlobShadow"; }
};

}  // namespace duv
