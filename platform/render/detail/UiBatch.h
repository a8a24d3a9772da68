// UI geometry for one pass: quads with a shape (rounded box, ellipse, picture, glyph), in draw order, split
// into commands by texture and clip, plus markers where a hosted 3D object is drawn in between.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace duv {
class GameObject;
}

namespace duv::detail {

enum class UiShape : int { Box = 0, Ellipse = 1, Picture = 2, Glyph = 3 };

struct UiVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
  float lx, ly;          // position from the quad's centre, quad pixels (the shape is measured in these)
  float hw, hh, radius;  // half size and corner radius, quad pixels
  float shape;
  float soft;  // width of a soft edge falling to nothing at the shape's edge, quad pixels; 0 is crisp
  float ring;  // > 0: only a band this wide inside the shape's edge is drawn (a frame), quad pixels
};

// A quad's colours: `top` along its upper edge running to `bottom` along its lower one (a vertical
// gradient; the same colour twice for a flat fill), and the width of a soft edge (shadows).
struct UiFill {
  Vec4 top, bottom;
  float soft = 0;
  float ring = 0;  // width of a frame; 0 fills the whole shape
  static UiFill Flat(Vec4 c) { return {c, c, 0, 0}; }
};

// Clip rectangle in target pixels, origin bottom left (as glScissor takes it).
struct UiClip {
  int x = 0, y = 0, width = 0, height = 0;
  bool on = false;
  bool operator==(const UiClip&) const = default;
};

struct UiCommand {
  enum class Kind { Draw, Hosted };
  Kind kind = Kind::Draw;
  GLuint texture = 0;
  UiClip clip;
  std::size_t first = 0, count = 0;  // vertices
  unsigned shapes = 0;               // a bit for each UiShape among its quads
  // Hosted: the object, and the map from its world space (graph pixels, y up) to the pass's space.
  const GameObject* object = nullptr;
  Mat4 objectToPass;
};

class UiBatch {
 public:
  void Clear() {
    vertices.clear();
    commands.clear();
  }
  // A quad from its four corners in pass space (top left, top right, bottom left, bottom right), its size in
  // quad pixels, and its texture corners.
  void AddQuad(const Vec3 corners[4], Vec2 size, const UiFill& fill, UiShape shape, float radius,
               GLuint texture, const UiClip& clip, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
  void AddQuad(const Vec3 corners[4], Vec2 size, Vec4 color, UiShape shape, float radius, GLuint texture,
               const UiClip& clip, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
    AddQuad(corners, size, UiFill::Flat(color), shape, radius, texture, clip, uv0, uv1);
  }
  void AddHosted(const GameObject& object, const Mat4& objectToPass, const UiClip& clip);
  // Finds the last quad that hides all of `area` (pass pixels): an unclipped, square-cornered box, crisp
  // and wholly opaque. What lies under it cannot show, so it is dropped, with every quad and hosted object
  // before it. True when there was one: the scene under it need not be drawn either.
  bool DropCovered(Vec2 areaMin, Vec2 areaMax);

  std::vector<UiVertex> vertices;
  std::vector<UiCommand> commands;
};

}  // namespace duv::detail
