#include "platform/render/detail/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/detail/GlyphAtlas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiGraph.h"
#include "platform/ui/UiPackage.h"
#include "platform/ui/UiPicture.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiText.h"

namespace duv::detail {

namespace {

// The object's alpha scales only the colour's own alpha; red, green and blue stay unmultiplied. An
// alpha byte of 51 under an alpha of 0.5 gives 0.1.
Vec4 ToVec4(UiColor c, float alpha) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f * alpha};
}

// A turn of a graph's drawing about a point of its own pixels (clockwise on the screen, y being down).
struct Turn {
  Vec2 centre{};
  float cos = 1, sin = 0;
  Vec2 Apply(Vec2 v) const {
    const float x = v.x - centre.x, y = v.y - centre.y;
    return {centre.x + x * cos - y * sin, centre.y + x * sin + y * cos};
  }
};

// A rectangle of own pixels as a quad in the pass's space, and its size in pass pixels.
void Corners(const UiRect& r, const UiPlacement& p, const UiPaintTarget& t, Vec3 out[4], Vec2& size,
             const Turn& turn) {
  Vec2 c[4] = {p.Apply(turn.Apply({r.x, r.y})), p.Apply(turn.Apply({r.x + r.width, r.y})),
               p.Apply(turn.Apply({r.x, r.y + r.height})),
               p.Apply(turn.Apply({r.x + r.width, r.y + r.height}))};
  for (int i = 0; i < 4; ++i) out[i] = t.passToSpace.TransformPoint({c[i].x, c[i].y, 0});
  size = {std::fabs(r.width * p.scale.x), std::fabs(r.height * p.scale.y)};
}

// `fill.soft` and `radius` are own pixels here.
void Shape(const UiRect& r, const UiPlacement& p, const UiPaintTarget& t, const UiClip& clip, UiFill fill,
           UiShape shape, float radius, GLuint tex = 0, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1},
           const Turn& turn = {}) {
  if (r.width <= 0 || r.height <= 0) return;
  Vec3 c[4];
  Vec2 size;
  Corners(r, p, t, c, size, turn);
  fill.soft *= std::fabs(p.scale.y);
  fill.ring *= std::fabs(p.scale.y);
  t.batch->AddQuad(c, size, fill, shape, radius * std::fabs(p.scale.y), tex, clip, uv0, uv1);
}

void Shape(const UiRect& r, const UiPlacement& p, const UiPaintTarget& t, const UiClip& clip, Vec4 color,
           UiShape shape, float radius, GLuint tex = 0, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
  Shape(r, p, t, clip, UiFill::Flat(color), shape, radius, tex, uv0, uv1);
}

// Sizes stop at zero instead of turning negative, so an outline wider than half the box leaves an
// empty rectangle for Shape to drop.
UiRect Inset(const UiRect& r, float by) {
  return {r.x + by, r.y + by, std::max(0.0f, r.width - 2 * by), std::max(0.0f, r.height - 2 * by)};
}

void PaintShadow(const UiRect& box, const UiPlacement& p, float alpha, const UiPaintTarget& t,
                 const UiClip& clip, const UiStyle& style, UiShape shape, Turn turn = {}) {
  if (!style.shadow) return;
  const UiShadow& sh = *style.shadow;
  // The soft edge is centred on the box's edge: half of it falls inside, half outside.
  float half = sh.blur * 0.5f;
  UiRect r{box.x + sh.offset.x - half, box.y + sh.offset.y - half, box.width + sh.blur, box.height + sh.blur};
  UiFill fill = UiFill::Flat(ToVec4(sh.color, alpha));
  fill.soft = sh.blur;
  // A turned shape's shadow still falls by its offset on the screen.
  turn.centre = {turn.centre.x + sh.offset.x, turn.centre.y + sh.offset.y};
  Shape(r, p, t, clip, fill, shape, shape == UiShape::Box ? style.radius + half : 0, 0, {0, 0}, {1, 1}, turn);
}

// `box` in own pixels, grown to the window's edges when it is square, unshadowed and covers the whole
// surface; a gradient bar of an object anchored to an edge (a shade) that spans the surface's width grows to
// the window's width.
UiRect Bled(const UiRect& box, const UiPlacement& p, const UiPaintTarget& t, const UiStyle& style,
            const UiObject& obj) {
  if (!t.screen || t.bleed.width <= 0 || p.scale.x <= 0 || p.scale.y <= 0) return box;
  if (style.radius > 0 || style.shadow || style.outline) return box;
  constexpr float kSlack = 0.5f;
  const Vec2 a = p.Apply({box.x, box.y}), b = p.Apply({box.x + box.width, box.y + box.height});
  if (a.x > kSlack || b.x < t.passSize.x - kSlack) return box;
  const Vec2 c = p.Invert({t.bleed.x, t.bleed.y});
  const Vec2 d = p.Invert({t.bleed.x + t.bleed.width, t.bleed.y + t.bleed.height});
  const float x0 = std::min(box.x, c.x), x1 = std::max(box.x + box.width, d.x);
  if (a.y > kSlack || b.y < t.passSize.y - kSlack) {
    if (obj.edgeAnchor() == UiEdge::None || !style.gradient) return box;
    return {x0, box.y, x1 - x0, box.height};
  }
  const float y0 = std::min(box.y, c.y);
  return {x0, y0, x1 - x0, std::max(box.y + box.height, d.y) - y0};
}

// A box or ellipse in its style: shadow, outline, the fill's gradient, then the gloss over its top.
void PaintBox(const UiRect& box, const UiPlacement& p, float alpha, const UiPaintTarget& t,
              const UiClip& clip, const std::optional<UiColor>& color, const UiStyle& style, UiShape shape,
              const Turn& turn = {}) {
  const Vec2 none{0, 0}, whole{1, 1};
  if (style.plain()) {
    if (color) Shape(box, p, t, clip, UiFill::Flat(ToVec4(*color, alpha)), shape, 0, 0, none, whole, turn);
    return;
  }
  const bool round = shape == UiShape::Box;
  float radius = round ? std::min(style.radius, 0.5f * std::min(box.width, box.height)) : 0;
  PaintShadow(box, p, alpha, t, clip, style, shape, turn);
  UiRect inner = box;
  if (style.outline && style.outlineWidth > 0 && !color) {
    // Without a fill the outline is a frame, and what is under the box shows through it.
    UiFill frame = UiFill::Flat(ToVec4(*style.outline, alpha));
    frame.ring = style.outlineWidth;
    Shape(box, p, t, clip, frame, shape, radius, 0, none, whole, turn);
    inner = Inset(box, style.outlineWidth);
    radius = std::max(0.0f, radius - style.outlineWidth);
  } else if (style.outline && style.outlineWidth > 0) {
    Shape(box, p, t, clip, UiFill::Flat(ToVec4(*style.outline, alpha)), shape, radius, 0, none, whole, turn);
    inner = Inset(box, style.outlineWidth);
    radius = std::max(0.0f, radius - style.outlineWidth);
  }
  if (color) {
    Vec4 top = ToVec4(*color, alpha);
    Vec4 bottom = style.gradient ? ToVec4(*style.gradient, alpha) : top;
    Shape(inner, p, t, clip, UiFill{top, bottom, 0}, shape, radius, 0, none, whole, turn);
  }
  if (style.gloss) {
    float in = 0.06f * std::min(inner.width, inner.height);
    UiRect g{inner.x + in, inner.y + in, inner.width - 2 * in, inner.height * 0.46f};
    Vec4 top = ToVec4(*style.gloss, alpha), bottom = top;
    bottom.w *= 0.25f;
    Shape(g, p, t, clip, UiFill{top, bottom, 0}, shape, round ? std::max(0.0f, radius - in) : 0, 0, none,
          whole, turn);
  }
}

// Maps a rectangle to target pixels, turns it over for a scissor with its origin at the bottom,
// and cuts it to the clip already in force, so a child can never widen its parent's clip.
UiClip Intersect(const UiClip& outer, const UiRect& r, const UiPlacement& p, const UiPaintTarget& t) {
  Vec2 a = p.Apply({r.x, r.y}), b = p.Apply({r.x + r.width, r.y + r.height});
  float k = t.targetPixelsPerUnit;
  // Rounding goes outwards, so pixels partly covered at the edges survive: 10.4 to 20.2 becomes 10
  // to 21.
  int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) * k)),
      x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) * k));
  int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) * k)),
      y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) * k));
  // The lower edge becomes the origin. On a target 1080 high, rows 100 to 300 from the top give y
  // = 780 and a height of 200.
  UiClip c{x0, t.targetHeight - y1, x1 - x0, y1 - y0, true};
  if (outer.on) {
    int cx0 = std::max(c.x, outer.x), cy0 = std::max(c.y, outer.y);
    int cx1 = std::min(c.x + c.width, outer.x + outer.width),
        cy1 = std::min(c.y + c.height, outer.y + outer.height);
    // Clips that do not meet end with a width or height of zero, which makes PaintUi skip
    // everything under them.
    c = {cx0, cy0, std::max(0, cx1 - cx0), std::max(0, cy1 - cy0), true};
  }
  return c;
}

// One pass over the glyphs; `offset` (own pixels) and `over` (a colour for every run) draw a text's
// shadow and outline under it.
void PaintGlyphs(const UiText& text, const UiTextLayout& layout, const UiPlacement& p, float alpha,
                 const UiPaintTarget& t, const UiClip& clip, Vec2 offset = {0, 0},
                 const std::optional<UiColor>& over = std::nullopt) {
  const UiFontFace& face = text.font();
  float unitScale = std::fabs(p.scale.y) * t.targetPixelsPerUnit;
  for (const UiTextLine& line : layout.lines) {
    for (const UiLaidRun& run : line.runs) {
      if (run.fontSize <= 0) continue;
      // Glyphs are rasterised near their final size, then scaled back by `k`. Size 20 at two
      // target pixels per own pixel asks for 40 and k = 0.5. Beyond 256 the glyph is enlarged
      // instead: size 300 at one to one gives k of about 1.17.
      int px = std::clamp(static_cast<int>(std::lround(run.fontSize * unitScale)), 4, 256);
      float k = static_cast<float>(run.fontSize) / static_cast<float>(px);  // own pixels per glyph pixel
      // A glyph's `top` counts down from the ascent line, so that line is found first from the
      // baseline.
      float top = line.baseline - static_cast<float>(t.atlas->Ascent(face.file, face.face, px)) * k;
      Vec4 color = ToVec4(over.value_or(run.color), alpha);
      float pen = run.x + offset.x;
      // The loop has no step of its own: NextCodePoint moves `pos` past the bytes it read.
      for (std::size_t pos = 0; pos < run.text.size();) {
        char32_t cp = UiFonts::NextCodePoint(run.text, pos);
        const Glyph& g = t.atlas->Get(face.file, face.face, px, cp);
        if (g.drawable) {
          UiRect r{pen + g.left * k, top + offset.y + g.top * k, g.width * k, g.height * k};
          Shape(r, p, t, clip, color, UiShape::Glyph, 0, t.atlas->texture(), {g.u0, g.v0}, {g.u1, g.v1});
        }
        // The pen moves by the advance at the font size, not by atlas pixels, so rounding `px`
        // does not alter the spacing. It moves for glyphs with nothing to draw as well.
        pen += t.fonts->Advance(face, cp, run.fontSize);
      }
    }
  }
}

// Shadow first, then the outline as copies of the glyphs around them, then the text itself.
void PaintText(const UiText& text, const UiTextLayout& layout, const UiPlacement& p, float alpha,
               const UiPaintTarget& t, const UiClip& clip) {
  const UiStyle& st = text.style();
  if (st.shadow) PaintGlyphs(text, layout, p, alpha, t, clip, st.shadow->offset, st.shadow->color);
  if (st.outline && st.outlineWidth > 0) {
    // The diagonal copies are shortened by the cosine of 45 degrees, so all eight lie at the same
    // distance. For a width of 2 they move about 1.41 each way.
    float w = st.outlineWidth, d = w * 0.7071f;
    const Vec2 around[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    // Each copy is another full pass over the text; with a shadow too, the glyphs go into the
    // batch ten times.
    for (Vec2 o : around) PaintGlyphs(text, layout, p, alpha, t, clip, o, st.outline);
  }
  PaintGlyphs(text, layout, p, alpha, t, clip);
}

void PaintPicture(const UiPictureBase& pic, const UiPlacement& p, float alpha, const UiPaintTarget& t,
                  const UiClip& clip) {
  const UiImageDef* def = pic.image();
  UiPicture found = t.pictures->Find(pic.url(), def ? std::string_view(def->picture) : std::string_view());
  if (found.kind == UiPicture::Kind::None) return;
  UiRect r = pic.contentRect();
  // A registered image with no natural size in the package fits by its own shape.
  bool noNaturalSize = !def || def->width <= 0 || def->height <= 0;
  if (noNaturalSize && found.kind == UiPicture::Kind::Texture && pic.fill() == UiFillMode::Scale &&
      found.width > 0 && found.height > 0) {
    // The smaller ratio keeps the whole picture inside. A texture of 200 by 100 in a field of 300
    // by 300 gets s = 1.5 and is drawn 300 by 150, starting 75 down.
    float s = std::min(pic.width() / found.width, pic.height() / found.height);
    float w = found.width * s, h = found.height * s;
    r = {(pic.width() - w) * 0.5f, (pic.height() - h) * 0.5f, w, h};
  }
  Vec4 color = ToVec4(pic.color(), alpha);
  const UiStyle& st = pic.style();
  if (found.kind != UiPicture::Kind::None)
    PaintShadow(r, p, alpha, t, clip, st,
                found.kind == UiPicture::Kind::Ellipse ? UiShape::Ellipse : UiShape::Box);
  switch (found.kind) {
    case UiPicture::Kind::Texture:
      // A style's radius rounds the picture's corners.
      Shape(r, p, t, clip, color, UiShape::Picture, std::min(st.radius, 0.5f * std::min(r.width, r.height)),
            found.texture);
      // An outline frames the picture.
      if (st.outline && st.outlineWidth > 0) {
        // Only the outline's fields are copied. Passing the whole style would draw the shadow
        // again, this time over the picture, along with any gloss. With no colour given, PaintBox
        // draws a frame and leaves the picture visible.
        UiStyle frame;
        frame.radius = st.radius;
        frame.outline = st.outline;
        frame.outlineWidth = st.outlineWidth;
        PaintBox(r, p, alpha, t, clip, std::nullopt, frame, UiShape::Box);
      }
      break;
    case UiPicture::Kind::Box:
      // This radius comes from the picture itself, not from the style.
      Shape(r, p, t, clip, color, UiShape::Box, found.radius);
      break;
    case UiPicture::Kind::Ellipse:
      Shape(r, p, t, clip, color, UiShape::Ellipse, 0);
      break;
    case UiPicture::Kind::None:
      break;
  }
}

void PaintHosted(const UiGraph& graph, const UiPlacement& p, const UiPaintTarget& t, const UiClip& clip) {
  const GameObject* obj = graph.hostedObject();
  // The matrix below leads to pass pixels and leaves out `passToSpace`, which fits the screen
  // only.
  if (!obj || !t.screen) return;
  // The hosted object's world space is the graph's own pixels with y up (as a scene's y is up).
  Mat4 m = Mat4::Identity();
  m.at(0, 0) = p.scale.x;
  // Pass pixels run downwards, hence the minus. At scale 2 and offset (100, 300) the object's
  // point (10, 20) lands at (120, 260).
  m.at(1, 1) = -p.scale.y;
  // Depth takes the size of the horizontal scale without its sign, so mirroring a graph does not
  // turn front to back.
  m.at(2, 2) = std::fabs(p.scale.x);
  m.at(0, 3) = p.offset.x;
  m.at(1, 3) = p.offset.y;
  t.batch->AddHosted(*obj, m, clip);
}

// The badge of a button that waits: a small clock at its top right corner.
void PaintClock(const UiRect& box, const UiPlacement& p, float alpha, const UiPaintTarget& t,
                const UiClip& clip) {
  // The badge is 46% of the button's height, up to 72: a button 100 high gets a clock of 46, set
  // in by 4.6 from the top and right edges.
  float d = std::min(box.height * 0.46f, 72.0f), m = d * 0.1f;
  UiRect face{box.x + box.width - d - m, box.y + m, d, d};
  UiStyle ring;
  ring.outline = UiColor{255, 255, 255, 255};
  ring.outlineWidth = d * 0.1f;
  ring.shadow = UiShadow{{0, 0, 0, 110}, {0, d * 0.06f}, d * 0.12f};
  PaintBox(face, p, alpha, t, clip, UiColor{30, 38, 70, 235}, ring, UiShape::Ellipse);
  float cx = face.x + d * 0.5f, cy = face.y + d * 0.5f, w = d * 0.09f;
  Vec4 white = ToVec4(UiColor::White(), alpha);
  // The long hand points up and the short one right, as at three o'clock. Both reach half their
  // thickness past the centre, so their rounded ends overlap there.
  Shape({cx - w * 0.5f, cy - d * 0.3f, w, d * 0.3f + w * 0.5f}, p, t, clip, white, UiShape::Box, w * 0.5f);
  Shape({cx - w * 0.5f, cy - w * 0.5f, d * 0.22f, w}, p, t, clip, white, UiShape::Box, w * 0.5f);
}

}  // namespace

void PaintUi(const UiObject& obj, const UiPlacement& p, float parentAlpha, const UiPaintTarget& t,
             const UiClip& clipIn) {
  if (!obj.displayed()) return;
  float alpha = parentAlpha * obj.alpha();
  if (alpha <= 0.002f) return;
  if (clipIn.on && (clipIn.width <= 0 || clipIn.height <= 0)) return;
  const UiRect box{0, 0, obj.width(), obj.height()};

  switch (obj.kind()) {
    case UiKind::Text:
    case UiKind::InputText: {
      const auto& text = static_cast<const UiText&>(obj);
      if (obj.kind() == UiKind::InputText && text.text().empty()) {
        const auto& input = static_cast<const UiInputText&>(obj);
        if (input.promptText().empty()) break;
        // The prompt shows in the field's colour, faded, until the player types.
        UiColor faded = text.color();
        faded.a = static_cast<std::uint8_t>(faded.a / 2);
        UiTextLayoutDef def;
        def.face = text.font();
        def.baseSize = text.fontSize();
        def.align = text.align();
        def.verticalAlign = text.verticalAlign();
        def.wrapWidth = text.autoSize() == UiAutoSize::Both ? 0 : text.width();
        def.boxWidth = text.width();
        def.boxHeight = text.height();
        UiTextLayout prompt =
            LayoutText(PlainRuns(input.promptText(), faded, text.fontSize()), def, *t.fonts);
        PaintText(text, prompt, p, alpha, t, clipIn);
        break;
      }
      PaintText(text, text.layout(), p, alpha, t, clipIn);
      break;
    }
    case UiKind::Loader:
    case UiKind::Image:
      PaintPicture(static_cast<const UiPictureBase&>(obj), p, alpha, t, clipIn);
      break;
    case UiKind::Graph: {
      const auto& g = static_cast<const UiGraph&>(obj);
      const bool ellipse = g.shape() == UiGraphShape::Ellipse;
      Turn turn;
      if (g.rotation() != 0) {
        const float a = g.rotation() * 3.14159265f / 180.0f;
        turn = {{box.width * 0.5f, box.height * 0.5f}, std::cos(a), std::sin(a)};
      }
      PaintBox(ellipse || g.rotation() != 0 ? box : Bled(box, p, t, g.style(), obj), p, alpha, t, clipIn,
               g.color(), g.style(), ellipse ? UiShape::Ellipse : UiShape::Box, turn);
      PaintHosted(g, p, t, clipIn);
      break;
    }
    case UiKind::ProgressBar: {
      const auto& bar = static_cast<const UiProgressBar&>(obj);
      float round = obj.height() * 0.5f;
      if (bar.trackColor()) Shape(box, p, t, clipIn, ToVec4(*bar.trackColor(), alpha), UiShape::Box, round);
      Shape(bar.barRect(), p, t, clipIn, ToVec4(bar.barColor(), alpha), UiShape::Box, round);
      break;
    }
    case UiKind::Component:
    case UiKind::Button:
    case UiKind::Window:
    case UiKind::List: {
      const auto& comp = static_cast<const UiComponent&>(obj);
      const bool waiting = obj.kind() == UiKind::Button && static_cast<const UiButton&>(obj).loading();
      const float ownAlpha = alpha;
      if (waiting) alpha *= 0.5f;
      PaintBox(Bled(box, p, t, comp.style(), obj), p, alpha, t, clipIn, comp.background(), comp.style(),
               UiShape::Box);
      UiClip clip = clipIn;
      if (t.screen && (comp.clipsChildren() || obj.kind() == UiKind::List))
        clip = Intersect(clipIn, box, p, t);
      for (std::size_t i = 0; i < comp.numChildren(); ++i) {
        const UiObject& child = comp.GetChildAt(i);
        PaintUi(child, p.Then(child.placement()), alpha, t, clip);
      }
      if (waiting) PaintClock(box, p, ownAlpha, t, clipIn);
      break;
    }
  }
}

}  // namespace duv::detail
