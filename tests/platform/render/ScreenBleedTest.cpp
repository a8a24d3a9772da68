// On a window of another shape than the design surface, a box over the whole design surface (a dimmer, an ad
// panel) reaches the window's edges; every other box keeps to its place, with the scene in the bands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/ui/Ui.h"
#include "tests/platform/render/GlFixture.h"
#include "tests/platform/render/TestScene.h"

namespace duv::testing {
namespace {

constexpr const char* kBleedPackage = R"({
  "package": "T",
  "items": [
    {"name": "Dim", "kind": "component", "width": 1080, "height": 1920, "background": "#E01010"},
    {"name": "Card", "kind": "component", "width": 1080, "height": 1700, "background": "#E01010"},
    {"name": "Rounded", "kind": "component", "width": 1080, "height": 1920, "background": "#E01010",
     "style": {"radius": 40}}
  ]})";

struct BleedCase {
  const char* name;
  int width, height;
  std::vector<Vec2> bands;  // points of the window (top-left origin) outside the design surface
};

class ScreenBleed : public GlFixture, public ::testing::WithParamInterface<BleedCase> {
 protected:
  // The window's own pixels after the swap (the offscreen driver keeps them); rows count from the bottom.
  std::vector<std::uint8_t> WindowPixels(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  }
  int RedBandPoints(const BleedCase& c) {
    engine->Step(1.0 / 60);
    const std::vector<std::uint8_t> px = WindowPixels(c.width, c.height);
    int red = 0;
    for (Vec2 b : c.bands) {
      const int x = static_cast<int>(b.x), y = c.height - 1 - static_cast<int>(b.y);
      const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * c.width + static_cast<std::size_t>(x)) * 4];
      red += p[0] > 180 && p[1] < 60 && p[2] < 60 ? 1 : 0;
    }
    return red;
  }
};

TEST_P(ScreenBleed, OnlyASquareBoxOverTheWholeSurfaceReachesTheWindowsEdges) {
  const BleedCase& c = GetParam();
  DUV_REQUIRE_GL(RenderDef{}, c.width, c.height, true);
  BuildTestScene(*engine);
  engine->mainCamera()->clearColor = {0.2f, 0.6f, 0.3f, 1};
  auto& ui = engine->AddSystem<UiRoot>(*engine);
  ui.AddPackageFromText(kBleedPackage, "test package");
  ui.SetContentScaleFactor(1080, 1920);
  const int bands = static_cast<int>(c.bands.size());

  UiComponent& dim = ui.CreateComponent("T", "Dim");
  ui.AddChild(dim);
  EXPECT_EQ(RedBandPoints(c), bands) << "the dimmer covers the bands too";

  dim.SetVisible(false);
  for (const char* item : {"Card", "Rounded"}) {
    UiComponent& box = ui.CreateComponent("T", item);
    ui.AddChild(box);
    EXPECT_EQ(RedBandPoints(c), 0) << item << " keeps to the design surface";
    box.SetVisible(false);
  }
}

// What lies under an opaque box over the whole window (the scene, the UI below) is not drawn; the picture is
// the one drawing everything gives, and a box that leaves anything showing keeps the scene drawn.
TEST_P(ScreenBleed, WhatAnOpaqueBoxOverTheWindowHidesIsNotDrawnAndThePictureStays) {
  const BleedCase& c = GetParam();
  struct Cover {
    const char* item;
    float alpha;
    bool hides;
  };
  for (const Cover& cover : {Cover{"Dim", 1.0f, true}, Cover{"Dim", 0.6f, false}, Cover{"Card", 1.0f, false},
                             Cover{"Rounded", 1.0f, false}}) {
    Image pictures[2];
    for (int drawHidden = 0; drawHidden < 2; ++drawHidden) {
      TearDown();
      RenderDef def;
      def.drawHidden = drawHidden == 1;
      DUV_REQUIRE_GL(def, c.width, c.height, true);
      BuildTestScene(*engine);
      auto& ui = engine->AddSystem<UiRoot>(*engine);
      ui.AddPackageFromText(kBleedPackage, "test package");
      ui.SetContentScaleFactor(1080, 1920);
      UiComponent& box = ui.CreateComponent("T", cover.item);
      box.SetAlpha(cover.alpha);
      ui.AddChild(box);
      UiComponent& above = ui.CreateComponent("T", "Card");
      above.SetScale(0.2f, 0.1f);
      above.SetAlpha(0.5f);
      ui.AddChild(above);
      engine->Step(1.0 / 60);
      EXPECT_EQ(renderer->stats().triangles == 0, cover.hides && !def.drawHidden)
          << cover.item << " at alpha " << cover.alpha;
      ASSERT_TRUE(renderer->ReadFrame(pictures[drawHidden]));
    }
    EXPECT_TRUE(pictures[0].pixels == pictures[1].pixels) << cover.item << " at alpha " << cover.alpha;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenBleed,
                         ::testing::Values(BleedCase{"Design", 270, 480, {}},
                                           BleedCase{"Wide", 600, 300, {{60, 150}, {540, 150}, {5, 5}}},
                                           BleedCase{"Tall", 270, 608, {{135, 4}, {135, 604}, {5, 600}}}),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace duv::testing
