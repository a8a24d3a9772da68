#include "platform/render/detail/FrameDigest.h"

#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/detail/GlBackend.h"

namespace duv::detail {

namespace {

// A 64-bit running hash over 8-byte words; values are added field by field, so no padding byte gets in.
class Hash {
 public:
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; n >= 8; n -= 8, p += 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      Mix(w);
    }
    if (n > 0) {
      std::uint64_t w = 0;
      std::memcpy(&w, p, n);
      Mix(w ^ (static_cast<std::uint64_t>(n) << 56));
    }
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  std::uint64_t value() const { return h_; }

 private:
  void Mix(std::uint64_t w) {
    h_ = (h_ ^ w) * 0x9E3779B97F4A7C15ull;
    h_ ^= h_ >> 29;
  }
  std::uint64_t h_ = 0xCBF29CE484222325ull;
};

void AddMeshes(Hash& h, const std::vector<MeshItem>& items) {
  h.Value(items.size());
  for (const MeshItem& it : items) {
    const MeshRenderer& r = *it.renderer;
    h.Value(it.renderer);
    h.Value(r.mesh.get());
    h.Value(r.farMesh.get());
    h.Value(r.farBelow);
    h.Value(r.nearMesh.get());
    h.Value(r.nearAbove);
    h.Value(r.color);
    h.Value(r.emissive);
    h.Value(r.unlit);
    h.Value(r.receiveShadows);
    h.Value(it.model);
  }
}

}  // namespace

std::optional<std::uint64_t> DigestFrame(const SceneItems& items, const UiBatch& ui, const FrameInputs& in) {
  if (!items.trails.empty() || !items.particles.empty() || !items.panels.empty() || !items.lines.empty())
    return std::nullopt;
  Hash h;
  h.Value(in.width);
  h.Value(in.height);
  h.Value(in.images);
  h.Value(in.view != nullptr);
  if (in.view) {
    const View& v = *in.view;
    h.Value(v.viewProj);
    h.Value(v.position);
    h.Value(v.forward);
    h.Value(v.up);
    h.Value(v.fieldOfView);
    h.Value(v.clearColor);
    h.Value(v.fog);
  }
  if (in.light) h.Value(*in.light);
  AddMeshes(h, items.opaque);
  AddMeshes(h, items.transparent);
  h.Value(items.shadows.size());
  for (const BlobShadow* s : items.shadows) {
    h.Value(s->radius);
    h.Value(s->opacity);
    h.Value(s->groundHeight);
    h.Value(s->fadeHeight);
    h.Value(s->offset);
    h.Value(s->gameObject().transform().localToWorld());
  }
  h.Value(ui.vertices.size());
  if (!ui.vertices.empty()) h.Bytes(ui.vertices.data(), ui.vertices.size() * sizeof(UiVertex));
  h.Value(ui.commands.size());
  for (const UiCommand& c : ui.commands) {
    if (c.kind == UiCommand::Kind::Hosted) return std::nullopt;
    h.Value(c.texture);
    h.Value(c.clip.x);
    h.Value(c.clip.y);
    h.Value(c.clip.width);
    h.Value(c.clip.height);
    h.Value(c.clip.on);
    h.Value(c.first);
    h.Value(c.count);
  }
  return h.value();
}

}  // namespace duv::detail
