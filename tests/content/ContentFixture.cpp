/*
 * Gathers the mesh vertices under an object by recursion, carrying down a matrix that maps each
 * object's space into the root's. The bounds are built from those vertices, so both leave out the
 * root's own placement. The tag search walks the same tree, root first.
 */
#include "ContentFixture.h"

#include "platform/render/MeshRenderer.h"

namespace content::testing {

namespace {

// `toRoot` already includes `obj`'s own placement. A child's matrix goes on the right, so it
// applies first: under the root, a child at y 0.1 scaled by 2 puts its vertex (0, 1, 0) at y 2.1.
void Collect(const duv::GameObject& obj, const duv::Mat4& toRoot, std::vector<duv::Vec3>& out) {
  for (const auto& c : obj.components())
    if (auto* r = dynamic_cast<const duv::MeshRenderer*>(c.get()); r && r->mesh)
      for (duv::Vec3 p : r->mesh->positions) out.push_back(toRoot.TransformPoint(p));
  for (std::size_t i = 0; i < obj.childCount(); ++i) {
    const duv::Transform& t = obj.child(i).transform();
    Collect(obj.child(i), toRoot * duv::Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale()), out);
  }
}

void Tagged(const duv::GameObject& obj, const std::string& tag, std::vector<const duv::GameObject*>& out) {
  if (obj.CompareTag(tag)) out.push_back(&obj);
  for (std::size_t i = 0; i < obj.childCount(); ++i) Tagged(obj.child(i), tag, out);
}

}  // namespace

std::vector<duv::Vec3> VerticesInRootFrame(const duv::GameObject& root) {
  std::vector<duv::Vec3> out;
  Collect(root, duv::Mat4::Identity(), out);
  return out;
}

duv::Bounds BoundsInRootFrame(const duv::GameObject& root) {
  duv::Bounds b;
  for (duv::Vec3 p : VerticesInRootFrame(root)) b.Add(p);
  return b;
}

std::vector<const duv::GameObject*> WithTag(const duv::GameObject& root, const std::string& tag) {
  std::vector<const duv::GameObject*> out;
  Tagged(root, tag, out);
  return out;
}

}  // namespace content::testing
