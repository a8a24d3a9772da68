// Turns a UI tree into a UiBatch: boxes, ellipses, pictures, glyphs and hosted 3D objects, in draw order,
// with alpha, tints, clipping and the markup's colours and sizes.
#pragma once

#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/detail/UiBatch.h"
#include "platform/ui/UiTypes.h"

namespace duv {
class UiFonts;
class UiObject;
}  // namespace duv

namespace duv::detail {

class GlyphAtlas;

// What a picture name or URL stands for.
struct UiPicture {
  enum class Kind { None, Texture, Box, Ellipse };
  Kind kind = Kind::None;
  GLuint texture = 0;
  int width = 0, height = 0;  // texture pixels
  float radius = 0;           // corner radius of a box, in the picture's own pixels
};

class UiPictureSource {
 public:
  virtual ~UiPictureSource() = default;
  // A registered image under `url` first, then one under `picture`, then a picture the renderer makes.
  virtual UiPicture Find(std::string_view url, std::string_view picture) = 0;
};

struct UiPaintTarget {
  UiBatch* batch = nullptr;
  GlyphAtlas* atlas = nullptr;
  UiPictureSource* pictures = nullptr;
  UiFonts* fonts = nullptr;
  // Pass pixels (x, y, 0) to the pass's space: identity on the screen, the panel's placement in the world.
  Mat4 passToSpace = Mat4::Identity();
  // Target pixels per pass pixel: how large text is rasterised.
  float targetPixelsPerUnit = 1;
  // Clipping and hosted objects work on the screen only.
  bool screen = true;
  int targetHeight = 0;  // for turning top-down clip rectangles into bottom-up scissors
  // The pass's surface in pass pixels, and the whole window in the same pixels when the window has another
  // shape than the design surface (empty otherwise): a square, unshadowed box over the whole surface (a
  // dimmer, a full-screen panel) is drawn out to the window's edges, so no band of the scene shows beside it.
  Vec2 passSize{};
  UiRect bleed{};
};

// Paints `object` and what is in it. `toPass` maps its own pixels to pass pixels; `alpha` is its parents'.
void PaintUi(const UiObject& object, const UiPlacement& toPass, float alpha, const UiPaintTarget& target,
             const UiClip& clip = {});

}  // namespace duv::detail
