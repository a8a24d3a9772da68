// Head bars that face the camera: upright and whole over an object turned edge-on, standing above it, and
// left out where a nearer one would mostly cover them.
#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/ui/Ui.h"
#include "tests/platform/render/GlFixture.h"

namespace duv::testing {
namespace {

// Draws solid red and blue panels through the GL back-end and judges them by counting the frame's
// pixels of each colour. A test calls Open first, which makes the window, the UI package and the
// camera, then places panels with Bar and reads an Ink count from Frame. Frame steps the engine
// once before it reads, so a change to an object shows in the next count.
constexpr const char* kPackage = R"({
  "package": "H",
  "items": [
    {"name": "Red", "kind": "component", "width": 200, "height": 100, "background": "#FF0000"},
    {"name": "Blue", "kind": "component", "width": 200, "height": 100, "background": "#0000FF"}
  ]})";

class HeadBarRenderTest : public GlFixture {
 protected:
  // On false there is no GL, skipReason says why, and ui is still null, so the test must skip
  // before it calls Bar or Frame.
  bool Open() {
    RenderDef def;
    def.targetWidth = 270;
    def.targetHeight = 480;
    if (!OpenGl(def)) return false;
    ui = &engine->AddSystem<UiRoot>(*engine);
    ui->AddPackageFromText(kPackage, "head bars");
    GameObject& cam = engine->CreateObject("camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().fieldOfView = 40;
    cam.transform().SetPosition({0, 0, -3});
    return true;
  }
  GameObject& Bar(const char* item, Vec3 at, bool facing, float turnY = 0) {
    GameObject& bar = engine->CreateObject(item);
    bar.transform().SetPosition(at);
    bar.transform().SetLocalEulerAngles({0, turnY, 0});
    UiPanel3DDef def;
    def.packageName = "H";
    def.componentName = item;
    def.faceCamera = facing;
    bar.AddComponent<UiPanel3D>(def);
    return bar;
  }
  struct Ink {
    int red = 0, blue = 0;
    // Both start outside the frame, so the first red pixel replaces them. With no red the bottom
    // stays -1, which would pass a "less than" check, so the red count is checked as well.
    int redTop = 10000, redBottom = -1;
  };
  Ink Frame() {
    engine->Step(1.0 / 60);
    Image img;
    EXPECT_TRUE(renderer->ReadFrame(img));
    Ink ink;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const std::uint8_t* p = img.at(x, y);
        if (p[0] > 200 && p[1] < 60 && p[2] < 60) {
          ++ink.red;
          ink.redTop = std::min(ink.redTop, y);
          ink.redBottom = std::max(ink.redBottom, y);
        }
        if (p[2] > 200 && p[0] < 60 && p[1] < 60) ++ink.blue;
      }
    return ink;
  }
  UiRoot* ui = nullptr;
};

TEST_F(HeadBarRenderTest, ANameFacingTheCameraStaysWholeAndUprightOverATurnedObject) {
  if (!Open()) GTEST_SKIP() << skipReason;
  // 200 × 100 pixels of 0.0016 m, 3 m from a 40-degree camera: about 70 × 35 frame pixels face on.
  GameObject& edgeOn = Bar("Red", {0, 0, 0}, false, 88);
  // At 88 degrees the width shrinks by cos 88, about 0.035: 70 pixels become 2 or 3, under 100 in
  // area.
  int turned = Frame().red;
  EXPECT_LT(turned, 300) << "a panel in the object's own turn shows almost edge-on";
  // Both bars are red and stand at the same point, so the first must go before the second is
  // counted.
  edgeOn.SetActive(false);

  Bar("Red", {0, 0, 0}, true, 88);
  Ink facing = Frame();
  EXPECT_GT(facing.red, 2000) << "facing the camera it shows whole";
  EXPECT_LT(facing.redBottom, 240) << "standing above its object's point, the frame's middle";
  EXPECT_NEAR(facing.redBottom - facing.redTop, 35, 4) << "upright: as tall as it is made";
}

TEST_F(HeadBarRenderTest, CrowdedNamesGiveWayToTheNearestAndOthersStay) {
  if (!Open()) GTEST_SKIP() << skipReason;
  Bar("Red", {0, 0, 0}, true);
  // At 3.6 m this bar would be about 59 × 29 pixels, shifted 9 right and 4 up, so some nine tenths
  // of it lie under the red one.
  GameObject& behind = Bar("Blue", {0.05f, 0.02f, 0.6f}, true);
  Ink crowded = Frame();
  EXPECT_GT(crowded.red, 2000);
  EXPECT_EQ(crowded.blue, 0) << "the farther name, mostly under the nearer, is left out";

  // Now its centre is about 110 pixels right of the middle, clear of the red bar's edge at 35. The
  // frame ends at 135 and cuts a few columns off, hence the lower limit of 1200.
  behind.transform().SetPosition({0.6f, 0.02f, 0.6f});
  Ink apart = Frame();
  EXPECT_GT(apart.blue, 1200) << "a name clear of the others shows";
  EXPECT_GT(apart.red, 2000);
}

}  // namespace
}  // namespace duv::testing
