// Drawing the UI: glyphs inside their text's box in the markup's colours, registered and made pictures,
// tints, alpha and visibility, 3D-space panels in the world and 3D objects hosted in the UI.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Ui.h"
#include "tests/platform/render/GlFixture.h"

namespace duv::testing {
namespace {

constexpr const char* kPackage = R"({
  "package": "T",
  "items": [
    {"name": "Font", "kind": "font", "size": 30, "color": "#FFFFFF"},
    {"name": "pic", "kind": "image", "picture": "pics/red", "width": 100, "height": 100},
    {"name": "round", "kind": "image", "picture": "rounded/40"},
    {"name": "Bar", "kind": "component", "width": 400, "height": 120,
     "children": [{"kind": "text", "name": "title", "x": 0, "y": 0, "fontSize": 80, "text": "名字",
                   "color": "#FFFFFF"}]},
    {"name": "Screen", "kind": "component", "width": 1080, "height": 1920, "background": "#102030",
     "children": [
       {"kind": "text", "name": "label", "x": 100, "y": 200, "fontSize": 96, "text": "正在匹配"},
       {"kind": "text", "name": "marked", "x": 100, "y": 450, "fontSize": 96,
        "text": "[color=#FF2020]红色[/color][color=#20A0FF]蓝[/color]"},
       {"kind": "loader", "name": "icon", "x": 600, "y": 800, "width": 300, "height": 300, "url": "ui://T/pic"},
       {"kind": "image", "name": "panel", "x": 100, "y": 800, "width": 300, "height": 300, "url": "ui://T/round",
        "tint": "#FFD020"},
       {"kind": "graph", "name": "holder", "x": 600, "y": 1300, "width": 300, "height": 300},
       {"kind": "text", "name": "sized", "x": 100, "y": 1600, "fontSize": 40, "color": "#FFFFFF",
        "text": "[size=40]小[/size][size=120]大[/size]"},
       {"kind": "text", "name": "hidden", "x": 100, "y": 1300, "fontSize": 96, "text": "隐藏", "visible": false}
     ]}
  ]})";

struct Rgb {
  int r, g, b;
};
Rgb Px(const Image& img, int x, int y) {
  const std::uint8_t* p = img.at(x, y);
  return {p[0], p[1], p[2]};
}

class UiRenderTest : public GlFixture {
 protected:
  // A 540 × 960 target: half a design pixel per pixel.
  bool Open(bool uiProgramsByShape = true) {
    RenderDef def;
    def.uiProgramsByShape = uiProgramsByShape;
    def.targetWidth = 540;
    def.targetHeight = 960;
    if (!OpenGl(def)) return false;
    ui = &engine->AddSystem<UiRoot>(*engine);
    ui->AddPackageFromText(kPackage, "test package");
    ui->SetContentScaleFactor(1080, 1920);
    screen = &ui->CreateComponent("T", "Screen");
    ui->AddChild(*screen);
    screen->MakeFullScreen();
    Image red(8, 8);
    for (std::size_t i = 0; i < red.pixels.size(); i += 4) red.pixels[i] = red.pixels[i + 3] = 255;
    renderer->images().Register("ui://T/pic", red);
    return true;
  }
  Image Frame() {
    engine->Step(1.0 / 60);
    Image img;
    EXPECT_TRUE(renderer->ReadFrame(img));
    return img;
  }
  // Pixels of a design rectangle matching `pred`.
  template <class Pred>
  int Count(const Image& img, UiRect design, Pred pred) {
    int n = 0;
    for (int y = static_cast<int>(design.y / 2); y < static_cast<int>((design.y + design.height) / 2); ++y)
      for (int x = static_cast<int>(design.x / 2); x < static_cast<int>((design.x + design.width) / 2); ++x)
        n += pred(Px(img, x, y)) ? 1 : 0;
    return n;
  }
  static bool Background(Rgb c) {
    return std::abs(c.r - 0x10) < 6 && std::abs(c.g - 0x20) < 6 && std::abs(c.b - 0x30) < 6;
  }

  UiRoot* ui = nullptr;
  UiComponent* screen = nullptr;
};

TEST_F(UiRenderTest, GlyphsFillTheirTextsBoxInTheMarkupsColours) {
  if (!Open()) GTEST_SKIP() << skipReason;
  Image img = Frame();
  UiObject& label = *screen->GetChild("label");
  UiRect box = label.worldRect();
  ASSERT_GT(box.width, 300);
  int ink = Count(img, box, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; });
  EXPECT_GT(ink, 0.08 * box.width * box.height / 4) << "white glyph pixels in the label's box";
  // Nothing leaks far outside: the band below the label is background.
  UiRect below{box.x, box.y + box.height + 20, box.width, 60};
  EXPECT_EQ(Count(img, below, [](Rgb c) { return !Background(c); }), 0);

  UiRect marked = screen->GetChild("marked")->worldRect();
  UiRect left{marked.x, marked.y, marked.width * 0.6f, marked.height};
  UiRect right{marked.x + marked.width * 0.7f, marked.y, marked.width * 0.3f, marked.height};
  EXPECT_GT(Count(img, left, [](Rgb c) { return c.r > 180 && c.g < 90 && c.b < 90; }), 200) << "red run";
  EXPECT_GT(Count(img, right, [](Rgb c) { return c.b > 180 && c.r < 90; }), 100) << "blue run";
  EXPECT_EQ(Count(img, left, [](Rgb c) { return c.b > 180 && c.r < 90; }), 0);

  // [size] runs: the second character is drawn three times as large as the first.
  UiRect sized = screen->GetChild("sized")->worldRect();
  auto inkHeight = [&](float x0, float x1) {
    int top = 10000, bottom = -1;
    for (int y = static_cast<int>(sized.y / 2); y < static_cast<int>((sized.y + sized.height) / 2); ++y)
      for (int x = static_cast<int>(x0 / 2); x < static_cast<int>(x1 / 2); ++x)
        if (Px(img, x, y).r > 200) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    return bottom - top;
  };
  int small = inkHeight(sized.x, sized.x + 40), large = inkHeight(sized.x + 40, sized.x + 160);
  EXPECT_GT(small, 8);
  EXPECT_NEAR(static_cast<double>(large) / small, 3.0, 0.5);
}

// The glyph texture starts small and grows when a frame fills it; glyphs placed after that must draw just
// as before, in the same frame's text and in text already on screen.
TEST_F(UiRenderTest, TextDrawsTheSameAfterTheGlyphTextureGrows) {
  if (!Open()) GTEST_SKIP() << skipReason;
  UiText& label = screen->Child<UiText>("label");
  auto labelInk = [&](const Image& img) {
    return Count(img, label.worldRect(), [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; });
  };
  const int before = labelInk(Frame());
  ASSERT_GT(before, 100);
  const int firstSize = renderer->stats().glyphAtlasSize;

  // Three hundred distinct characters at 96 design pixels overflow the first texture.
  std::string many;
  for (char32_t cp = 0x4E00; cp < 0x4E00 + 300; ++cp) {
    many += static_cast<char>(0xE0 | (cp >> 12));
    many += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    many += static_cast<char>(0x80 | (cp & 0x3F));
  }
  screen->Child<UiText>("marked").SetPlainText(many);
  Frame();
  Frame();
  const Image after = Frame();
  EXPECT_GT(renderer->stats().glyphAtlasSize, firstSize);
  EXPECT_EQ(labelInk(after), before);
}

// An emoji in a name, or bytes that are no UTF-8, show as the replacement glyph instead of nothing or a '/'.
// Quads of one kind drawn by that kind's own program give the very picture the general program gives.
TEST_F(UiRenderTest, TheOneKindProgramsDrawWhatTheGeneralOneDraws) {
  Image pictures[2];
  for (int general = 0; general < 2; ++general) {
    TearDown();
    if (!Open(general == 0)) GTEST_SKIP() << skipReason;
    auto& bar = ui->CreateComponent("T", "Bar");  // over the screen: text over boxes, a rounded picture
    ui->AddChild(bar);
    bar.SetPosition(300, 1000);
    pictures[general] = Frame();
  }
  ASSERT_EQ(pictures[0].pixels.size(), pictures[1].pixels.size());
  EXPECT_TRUE(pictures[0].pixels == pictures[1].pixels);
}

TEST_F(UiRenderTest, CharactersTheFontLacksDrawAsOneVisibleReplacement) {
  if (!Open()) GTEST_SKIP() << skipReason;
  UiText& label = screen->Child<UiText>("label");
  auto inkOf = [&](const std::string& text) {
    label.SetPlainText(text);
    Image img = Frame();
    UiRect box = label.worldRect();
    return Count(img, {box.x, box.y, 600, box.height},
                 [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; });
  };
  const int replacement = inkOf("\xEF\xBF\xBD");
  ASSERT_GT(replacement, 50);
  EXPECT_EQ(inkOf("\xF0\x9F\x98\x80"), replacement) << "an emoji";
  EXPECT_NEAR(inkOf("\xC0\xAF"), 2 * replacement, 0.1 * replacement) << "an overlong '/'";
  EXPECT_LT(inkOf("/"), replacement / 2);
}

TEST_F(UiRenderTest, PicturesShowTintedAndHiddenOrTransparentObjectsDoNot) {
  if (!Open()) GTEST_SKIP() << skipReason;
  Image img = Frame();
  auto red = [](Rgb c) { return c.r > 240 && c.g < 20 && c.b < 20; };
  auto yellow = [](Rgb c) { return c.r > 240 && c.g > 190 && c.b < 60; };
  UiRect icon = screen->GetChild("icon")->worldRect();
  EXPECT_EQ(Count(img, icon, red), static_cast<int>(icon.width * icon.height / 4))
      << "registered image, fills its box";
  UiRect panel = screen->GetChild("panel")->worldRect();
  int panelInk = Count(img, panel, yellow);
  EXPECT_GT(panelInk, 0.9 * panel.width * panel.height / 4);
  EXPECT_LT(panelInk, panel.width * panel.height / 4) << "rounded corners leave the corners out";
  EXPECT_TRUE(Background(Px(img, static_cast<int>(panel.x / 2) + 1, static_cast<int>(panel.y / 2) + 1)));

  // A tint multiplies; alpha fades towards what is behind; a hidden object draws nothing.
  screen->GetChild<UiLoader>("icon")->SetColor(UiColor::Rgb(128, 128, 128));
  screen->GetChild("panel")->SetAlpha(0.5f);
  UiRect hidden = screen->GetChild("hidden")->worldRect();
  Image after = Frame();
  Rgb tinted = Px(after, static_cast<int>(icon.x / 2 + 50), static_cast<int>(icon.y / 2 + 50));
  EXPECT_NEAR(tinted.r, 128, 3);
  Rgb faded = Px(after, static_cast<int>(panel.x / 2 + 75), static_cast<int>(panel.y / 2 + 75));
  EXPECT_NEAR(faded.r, (255 + 0x10) / 2, 4);
  EXPECT_NEAR(faded.b, (0x20 + 0x30) / 2, 6);
  EXPECT_EQ(Count(after, hidden, [](Rgb c) { return !Background(c); }), 0);

  screen->SetVisible(false);
  Image none = Frame();
  EXPECT_LT(Px(none, 270, 480).r, 40) << "the 3D clear colour shows once the screen is hidden";
}

TEST_F(UiRenderTest, PanelsInTheWorldDrawAtTheirObjectAndHostedObjectsInTheirGraph) {
  if (!Open()) GTEST_SKIP() << skipReason;
  screen->GetChild("label")->SetVisible(false);
  screen->GetChild("marked")->SetVisible(false);
  screen->SetBackground(std::nullopt);
  GameObject& cam = engine->CreateObject("camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>().fieldOfView = 40;
  cam.transform().SetPosition({0, 0, -3});

  // A head bar: the component "Bar" in front of the camera, centred on its object, facing it.
  GameObject& bar = engine->CreateObject("HeadBar");
  bar.transform().SetPosition({0, 0.6f, 0});
  UiPanel3DDef def;
  def.packageName = "T";
  def.componentName = "Bar";
  bar.AddComponent<UiPanel3D>(def);

  // A green ball hosted in the graph: drawn in the graph's box (its world placement is in graph pixels,
  // y up), not in the scene where its coordinates would put it.
  GameObject& ball = engine->CreateObject("ball");
  ball.AddComponent<MeshRenderer>(ShareMesh(MakeSphere(100, 12, 24, {0.2f, 0.9f, 0.3f, 1})));
  ball.transform().SetPosition({150, -150, 0});
  screen->GetChild<UiGraph>("holder")->HostObject(Ref<GameObject>(ball));

  Image img = Frame();
  // The bar is 400 × 120 pixels of 0.0016 m around (0, 0.6, 0), 3 m from a 40-degree camera: it covers about
  // x 130..410, y 174..258 of the frame; its text sits in the bar's top-left part.
  int ink = 0;
  for (int y = 174; y < 258; ++y)
    for (int x = 130; x < 410; ++x) {
      Rgb c = Px(img, x, y);
      ink += c.r > 150 && c.g > 150 && c.b > 150;
    }
  EXPECT_GT(ink, 400) << "head-bar text over its object";
  int elsewhere = 0;
  for (int y = 40; y < 140; ++y)
    for (int x = 130; x < 410; ++x) elsewhere += Px(img, x, y).r > 150;
  EXPECT_EQ(elsewhere, 0);
  UiRect holder = screen->GetChild("holder")->worldRect();
  Rgb mid = Px(img, static_cast<int>((holder.x + holder.width / 2) / 2),
               static_cast<int>((holder.y + holder.height / 2) / 2));
  EXPECT_GT(mid.g, mid.r + 60) << "the hosted ball in the graph's middle";
  Rgb corner = Px(img, static_cast<int>(holder.x / 2) + 2, static_cast<int>(holder.y / 2) + 2);
  EXPECT_LT(corner.g, 60) << "a ball of radius 100 leaves the box's corners";

  // The same bar shown over the screen instead: unscaled design pixels centred on the object's projection,
  // which for (0, -0.6, 0) lies below the middle of the frame.
  bar.SetActive(false);
  GameObject& overlay = engine->CreateObject("overlay");
  overlay.transform().SetPosition({0, -0.6f, 0});
  def.worldSpace = false;
  overlay.AddComponent<UiPanel3D>(def);
  Image shown = Frame();
  int below = 0, above = 0;
  // 400 × 120 design pixels are 200 × 60 here, around (270, 744).
  for (int y = 714; y < 774; ++y)
    for (int x = 170; x < 370; ++x) below += Px(shown, x, y).r > 150;
  for (int y = 174; y < 258; ++y)
    for (int x = 130; x < 410; ++x) above += Px(shown, x, y).r > 150;
  EXPECT_GT(below, 200);
  EXPECT_EQ(above, 0) << "the deactivated world panel is gone";
}

}  // namespace
}  // namespace duv::testing
