// Drawing the UI kit's styles: rounded corners, vertical gradients, outlines and shadows of boxes, outlined
// and shadowed text, rounded pictures, a button's waiting look. Each case reads a few pixels of a small
// frame.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Ui.h"
#include "tests/platform/render/GlFixture.h"

namespace duv::testing {
namespace {

// Design pixels are drawn one to one into a 400 × 400 target.
constexpr const char* kPackage = R"({
  "package": "S",
  "items": [
    {"name": "Font", "kind": "font", "size": 40, "color": "#FFFFFF"},
    {"name": "Screen", "kind": "component", "width": 400, "height": 400, "background": "#404040",
     "children": [
       {"kind": "graph", "name": "rounded", "x": 10, "y": 10, "width": 120, "height": 120, "color": "#FF0000",
        "style": {"radius": 40}},
       {"kind": "graph", "name": "gradient", "x": 150, "y": 10, "width": 100, "height": 120, "color": "#0000FF",
        "style": {"gradient": "#00FF00"}},
       {"kind": "component", "name": "outlined", "x": 270, "y": 10, "width": 120, "height": 120,
        "background": "#FFFF00", "style": {"radius": 20, "outline": "#000000", "outlineWidth": 10}},
       {"kind": "graph", "name": "shadowed", "x": 10, "y": 180, "width": 120, "height": 80, "color": "#FFFFFF",
        "style": {"shadow": {"color": "#FF000000", "offset": [0, 20], "blur": 4}}},
       {"kind": "text", "name": "label", "x": 150, "y": 180, "fontSize": 60, "text": "击杀",
        "style": {"outline": "#000000", "outlineWidth": 4}},
       {"kind": "text", "name": "plainLabel", "x": 150, "y": 290, "fontSize": 60, "text": "击杀"},
       {"kind": "loader", "name": "picture", "x": 290, "y": 180, "width": 100, "height": 100, "fill": "scaleFree",
        "url": "ui://S/pic", "style": {"radius": 50}},
       {"kind": "graph", "name": "frame", "x": 10, "y": 300, "width": 120, "height": 80,
        "style": {"radius": 10, "outline": "#FFFF00", "outlineWidth": 12}},
       {"kind": "button", "name": "reward", "x": 260, "y": 300, "width": 130, "height": 90,
        "background": "#00C000", "title": ""}
     ]},
    {"name": "pic", "kind": "image", "picture": "pics/green", "width": 100, "height": 100}
  ]})";

// Channels are int, so a failed check prints them as numbers; a std::uint8_t would be streamed as
// a character.
struct Rgb {
  int r, g, b;
};

// Each test calls Open once, then reads pixels with At and Count. Both look at `frame`, a copy in
// memory, so a test that changes the screen must step the engine and call ReadFrame again before
// it checks anything.
class UiStyleRenderTest : public GlFixture {
 protected:
  // False when OpenGl fails or the first frame cannot be read; the tests then skip with
  // skipReason.
  bool Open() {
    RenderDef def;
    // The target, the window, the UI screen and its content scale are all 400 × 400. At and Count
    // use worldRect directly as frame coordinates, so changing one of these sizes alone would make
    // them read the wrong pixels.
    def.targetWidth = 400;
    def.targetHeight = 400;
    if (!OpenGl(def, 400, 400)) return false;
    ui = &engine->AddSystem<UiRoot>(*engine);
    ui->AddPackageFromText(kPackage, "style package");
    ui->SetScreenSize(400, 400);
    ui->SetContentScaleFactor(400, 400);
    screen = &ui->CreateComponent("S", "Screen");
    ui->AddChild(*screen);
    screen->MakeFullScreen();
    // Four bytes to a pixel: only green and alpha are set here. The name registered below is the
    // one the package's "pic" item gives as its picture, and it is there before the step that
    // draws the loader.
    Image green(4, 4);
    for (std::size_t i = 0; i < green.pixels.size(); i += 4) green.pixels[i + 1] = green.pixels[i + 3] = 255;
    renderer->images().Register("pics/green", green);
    engine->Step(1.0 / 60);
    bool ok = renderer->ReadFrame(frame);
    // DUV_DUMP holds a file path for a PNG of the first frame, to look at when a pixel check
    // fails. Every test that opens writes to the same path.
    if (const char* dump = std::getenv("DUV_DUMP")) {
      EXPECT_TRUE(WritePng(dump, frame)) << dump;
    }
    return ok;
  }
  // The pixel at a point of a child's box given as fractions of its size.
  Rgb At(const char* child, float fx, float fy) {
    // Fractions below 0 or above 1 reach outside the box, which the shadow cases rely on. Nothing
    // clamps the point here, so it must still fall inside the frame.
    UiRect r = screen->GetChild(child)->worldRect();
    int x = static_cast<int>(r.x + fx * r.width), y = static_cast<int>(r.y + fy * r.height);
    const std::uint8_t* p = frame.at(x, y);
    return {p[0], p[1], p[2]};
  }
  // Counts the pixels of a child's box that satisfy `pred`. This suits text, where no single point
  // is sure to hit a stroke or its outline.
  int Count(const char* child, const std::function<bool(Rgb)>& pred) {
    UiRect r = screen->GetChild(child)->worldRect();
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        const std::uint8_t* p = frame.at(x, y);
        n += pred({p[0], p[1], p[2]}) ? 1 : 0;
      }
    return n;
  }

  // Both are null until Open has made them, and neither is deleted here.
  UiRoot* ui = nullptr;
  UiComponent* screen = nullptr;
  Image frame;
};

// Each channel may differ by up to `tolerance`, inclusive: a wanted 64 accepts 40 to 88. That
// leaves room for the gradient samples, which lie 2% in from the ends and so are about 5 of 255
// off the pure colour.
bool Near(Rgb c, Rgb want, int tolerance = 24) {
  return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
         std::abs(c.b - want.b) <= tolerance;
}

TEST_F(UiStyleRenderTest, BoxesTakeTheirCornersGradientOutlineAndShadow) {
  if (!Open()) GTEST_SKIP() << skipReason;
  const Rgb background{0x40, 0x40, 0x40}, red{255, 0, 0}, yellow{255, 255, 0}, black{0, 0, 0},
      white{255, 255, 255}, blue{0, 0, 255}, green{0, 255, 0};
  struct Case {
    const char* child;
    float fx, fy;
    Rgb want;
    const char* what;
  };
  // Points are chosen from the sizes in kPackage. "rounded" at 0.03 is 3.6 pixels in on both axes;
  // the corner's circle is centred 40 in, so the point is about 51 from it, beyond the radius of
  // 40. "shadowed" ends at y = 260 and its shadow, offset by 20, at about 280, so 1.15 reads y =
  // 272, below the box but in the shadow. The outline samples at 0.03 and 0.05 lie about 4 pixels
  // in, within widths of 10 and 12.
  const Case cases[] = {
      {"rounded", 0.03f, 0.03f, background, "a rounded corner leaves its corner empty"},
      {"rounded", 0.5f, 0.02f, red, "the top edge between the corners is filled"},
      {"rounded", 0.02f, 0.5f, red, "and so is the side"},
      {"rounded", 0.5f, 0.5f, red, "and the middle"},
      {"gradient", 0.5f, 0.02f, blue, "the gradient starts in the fill's colour at the top"},
      {"gradient", 0.5f, 0.98f, green, "and ends in its own colour at the bottom"},
      {"outlined", 0.5f, 0.03f, black, "the outline lies inside the box's edge"},
      {"outlined", 0.5f, 0.5f, yellow, "the fill inside the outline"},
      {"outlined", 0.02f, 0.02f, background, "the outline follows the rounded corner"},
      {"shadowed", 0.5f, 0.5f, white, "a box over its shadow"},
      {"shadowed", 0.5f, 1.15f, black, "the shadow shows where it is offset to"},
      {"shadowed", 0.5f, -0.1f, background, "and not on the other side"},
      {"picture", 0.5f, 0.5f, green, "a rounded picture keeps its middle"},
      {"picture", 0.05f, 0.05f, background, "and loses its corners"},
      {"frame", 0.5f, 0.05f, yellow, "an outline without a fill is a frame"},
      {"frame", 0.5f, 0.5f, background, "that shows what is under it"},
  };
  for (const Case& c : cases) {
    Rgb got = At(c.child, c.fx, c.fy);
    EXPECT_TRUE(Near(got, c.want)) << c.child << ": " << c.what << " (got " << got.r << "," << got.g << ","
                                   << got.b << ")";
  }
  // An even mix of blue and green is about 127 of each, and the band is wide enough to allow for
  // how the blend is rounded.
  Rgb middle = At("gradient", 0.5f, 0.5f);
  EXPECT_TRUE(middle.g > 70 && middle.g < 185 && middle.b > 70 && middle.b < 185)
      << "half way down the gradient is half of each colour";
}

TEST_F(UiStyleRenderTest, AnOutlinedTextIsRingedInItsOutlineColour) {
  if (!Open()) GTEST_SKIP() << skipReason;
  // The background is 64 in each channel, so it is neither dark nor light, and white glyph edges
  // blended into it never fall below 64. Only a black outline can give dark pixels.
  auto dark = [](Rgb c) { return c.r < 24 && c.g < 24 && c.b < 24; };
  auto light = [](Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; };
  EXPECT_GT(Count("label", dark), 200) << "outline pixels round the glyphs";
  EXPECT_GT(Count("label", light), 200) << "the glyphs stay in their own colour";
  EXPECT_EQ(Count("plainLabel", dark), 0) << "a text without a style has no outline";
}

TEST_F(UiStyleRenderTest, AWaitingButtonIsDimmedWithAClockUntilItIsReady) {
  if (!Open()) GTEST_SKIP() << skipReason;
  auto& reward = *screen->GetChild<UiButton>("reward");
  // Counts near-white pixels in the top half and right-hand 40% of the button, x from 338 and y
  // from 300 to 344. It captures by reference, so each call reads the latest `frame`.
  auto whiteInCorner = [&] {
    UiRect r = reward.worldRect();
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height * 0.5f); ++y)
      for (int x = static_cast<int>(r.x + r.width * 0.6f); x < static_cast<int>(r.x + r.width); ++x) {
        const std::uint8_t* p = frame.at(x, y);
        n += p[0] > 200 && p[1] > 200 && p[2] > 200;
      }
    return n;
  };
  // This point is at (299, 363), left of and below the area whiteInCorner scans, so the clock does
  // not disturb it. The button's own green is 0xC0, or 192.
  EXPECT_GT(At("reward", 0.3f, 0.7f).g, 180) << "ready: in its own colour";
  EXPECT_EQ(whiteInCorner(), 0);

  reward.SetLoading(true);
  // SetLoading shows in `frame` only after a step has drawn it and ReadFrame has copied it. The
  // ASSERT keeps the checks below from judging the old picture.
  engine->Step(1.0 / 60);
  ASSERT_TRUE(renderer->ReadFrame(frame));
  Rgb dim = At("reward", 0.3f, 0.7f);
  // Half of 192 would be 96; the upper bound of 150 keeps an undimmed button from passing.
  EXPECT_TRUE(dim.g > 70 && dim.g < 150) << "waiting: dimmed (got green " << dim.g << ")";
  EXPECT_GT(whiteInCorner(), 30) << "with the clock's face in its top right corner";

  reward.SetLoading(false);
  engine->Step(1.0 / 60);
  ASSERT_TRUE(renderer->ReadFrame(frame));
  EXPECT_GT(At("reward", 0.3f, 0.7f).g, 180) << "and back to itself once ready";
  EXPECT_EQ(whiteInCorner(), 0);
}

}  // namespace
}  // namespace duv::testing
