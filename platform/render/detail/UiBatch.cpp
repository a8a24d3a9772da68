/*
 * Turns each quad into six vertices and gathers neighbouring quads into one command while texture
 * and clip stay the same. A hosted marker ends the run, which keeps the 3D object between the
 * quads added before and after it.
 */
#include "platform/render/detail/UiBatch.h"

namespace duv::detail {

void UiBatch::AddQuad(const Vec3 c[4], Vec2 size, const UiFill& fill, UiShape shape, float radius,
                      GLuint texture, const UiClip& clip, Vec2 uv0, Vec2 uv1) {
  // One visible end is enough to keep a gradient.
  if (fill.top.w <= 0.0f && fill.bottom.w <= 0.0f) return;
  if (commands.empty() || commands.back().kind != UiCommand::Kind::Draw ||
      commands.back().texture != texture || !(commands.back().clip == clip)) {
    UiCommand cmd;
    cmd.texture = texture;
    cmd.clip = clip;
    cmd.first = vertices.size();
    commands.push_back(cmd);
  }
  float hw = size.x * 0.5f, hh = size.y * 0.5f;
  auto v = [&](const Vec3& p, float u, float t, float lx, float ly) {
    // The upper corners carry ly = -hh, so its sign alone tells which end of the gradient a corner
    // takes.
    const Vec4& color = ly < 0 ? fill.top : fill.bottom;
    return UiVertex{p.x,       p.y,      p.z,     u,       t,
                    color.x,   color.y,  color.z, color.w, lx,
                    ly,        hw,       hh,      radius,  static_cast<float>(static_cast<int>(shape)),
                    fill.soft, fill.ring};
  };
  UiVertex tl = v(c[0], uv0.x, uv0.y, -hw, -hh), tr = v(c[1], uv1.x, uv0.y, hw, -hh),
           bl = v(c[2], uv0.x, uv1.y, -hw, hh), br = v(c[3], uv1.x, uv1.y, hw, hh);
  // Two triangles share the edge from top right to bottom left.
  vertices.insert(vertices.end(), {tl, tr, bl, tr, br, bl});
  commands.back().count += 6;
}

void UiBatch::AddHosted(const GameObject& object, const Mat4& objectToPass, const UiClip& clip) {
  UiCommand cmd;
  cmd.kind = UiCommand::Kind::Hosted;
  cmd.object = &object;
  cmd.objectToPass = objectToPass;
  cmd.clip = clip;
  commands.push_back(cmd);
}

}  // namespace duv::detail
