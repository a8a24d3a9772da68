#include "platform/render/detail/UiBatch.h"

#include <algorithm>

namespace duv::detail {

void UiBatch::AddQuad(const Vec3 c[4], Vec2 size, const UiFill& fill, UiShape shape, float radius,
                      GLuint texture, const UiClip& clip, Vec2 uv0, Vec2 uv1) {
  if (fill.top.w <= 0.0f && fill.bottom.w <= 0.0f) return;
  // A command holds quads of one kind, which its own program draws more cheaply than the general one.
  const unsigned kind = 1u << static_cast<int>(shape);
  if (commands.empty() || commands.back().kind != UiCommand::Kind::Draw ||
      commands.back().texture != texture || !(commands.back().clip == clip) ||
      commands.back().shapes != kind) {
    UiCommand cmd;
    cmd.texture = texture;
    cmd.clip = clip;
    cmd.first = vertices.size();
    commands.push_back(cmd);
  }
  float hw = size.x * 0.5f, hh = size.y * 0.5f;
  auto v = [&](const Vec3& p, float u, float t, float lx, float ly) {
    const Vec4& color = ly < 0 ? fill.top : fill.bottom;
    return UiVertex{p.x,       p.y,      p.z,     u,       t,
                    color.x,   color.y,  color.z, color.w, lx,
                    ly,        hw,       hh,      radius,  static_cast<float>(static_cast<int>(shape)),
                    fill.soft, fill.ring};
  };
  UiVertex tl = v(c[0], uv0.x, uv0.y, -hw, -hh), tr = v(c[1], uv1.x, uv0.y, hw, -hh),
           bl = v(c[2], uv0.x, uv1.y, -hw, hh), br = v(c[3], uv1.x, uv1.y, hw, hh);
  vertices.insert(vertices.end(), {tl, tr, bl, tr, br, bl});
  commands.back().count += 6;
  commands.back().shapes = kind;
}

void UiBatch::AddHosted(const GameObject& object, const Mat4& objectToPass, const UiClip& clip) {
  UiCommand cmd;
  cmd.kind = UiCommand::Kind::Hosted;
  cmd.object = &object;
  cmd.objectToPass = objectToPass;
  cmd.clip = clip;
  commands.push_back(cmd);
}

namespace {
bool Hides(const UiVertex* q, Vec2 areaMin, Vec2 areaMax) {
  float x0 = q[0].x, y0 = q[0].y, x1 = q[0].x, y1 = q[0].y;
  for (int i = 0; i < 6; ++i) {
    const UiVertex& v = q[i];
    if (v.shape != static_cast<float>(UiShape::Box) || v.radius != 0 || v.soft != 0 || v.ring != 0 || v.a < 1)
      return false;
    x0 = std::min(x0, v.x);
    y0 = std::min(y0, v.y);
    x1 = std::max(x1, v.x);
    y1 = std::max(y1, v.y);
  }
  // Only a quad facing the screen square on: its corners span exactly the box it covers.
  if (q[0].x != q[2].x || q[0].y != q[1].y || q[1].x != q[4].x || q[2].y != q[4].y) return false;
  return x0 <= areaMin.x && y0 <= areaMin.y && x1 >= areaMax.x && y1 >= areaMax.y;
}
}  // namespace

bool UiBatch::DropCovered(Vec2 areaMin, Vec2 areaMax) {
  for (std::size_t c = commands.size(); c-- > 0;) {
    UiCommand& cmd = commands[c];
    if (cmd.kind != UiCommand::Kind::Draw || cmd.clip.on) continue;
    for (std::size_t q = cmd.first + cmd.count; q >= cmd.first + 6; q -= 6) {
      const std::size_t at = q - 6;
      if (!Hides(&vertices[at], areaMin, areaMax)) continue;
      if (at == 0) return true;
      vertices.erase(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(at));
      cmd.count -= at - cmd.first;
      cmd.first = at;
      commands.erase(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(c));
      for (UiCommand& later : commands)
        if (later.kind == UiCommand::Kind::Draw) later.first -= at;
      return true;
    }
  }
  return false;
}

}  // namespace duv::detail
