// Drawing a fixed scene offscreen: what must show up where, without pinning pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/input/Input.h"
#include "platform/render/DebugLines.h"
#include "platform/render/Letterbox.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "tests/platform/render/GlFixture.h"
#include "tests/platform/render/TestScene.h"

namespace duv::testing {
namespace {

struct Rgb {
  float r, g, b;
  float luma() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

Rgb At(const Image& img, int x, int y) {
  const std::uint8_t* p = img.at(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

// Mean colour of a small square around a pixel, which must lie inside the image.
Rgb Around(const Image& img, Vec2 px, int half = 2) {
  Rgb sum{0, 0, 0};
  int n = 0;
  int cx = static_cast<int>(px.x), cy = static_cast<int>(px.y);
  EXPECT_TRUE(cx - half >= 0 && cy - half >= 0 && cx + half < img.width && cy + half < img.height)
      << "sample point " << px.x << ", " << px.y << " lies outside the frame";
  cx = std::clamp(cx, half, img.width - 1 - half);
  cy = std::clamp(cy, half, img.height - 1 - half);
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x) {
      Rgb c = At(img, x, y);
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
      ++n;
    }
  return {sum.r / n, sum.g / n, sum.b / n};
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SceneRenderTest : public GlFixture {
 protected:
  // Where a world point lands in the frame, pixels from the top left.
  Vec2 Project(Vec3 world, const Image& frame) {
    const Camera* cam = engine->mainCamera();
    const Transform& t = cam->gameObject().transform();
    Mat4 vp = Mat4::Perspective(cam->fieldOfView, kDesignWidth / kDesignHeight, cam->nearClip, cam->farClip) *
              Mat4::TRS(t.position(), t.rotation(), Vec3::One()).Inverse();
    Vec4 clip = vp * Vec4{world.x, world.y, world.z, 1};
    return {(clip.x / clip.w * 0.5f + 0.5f) * frame.width, (0.5f - clip.y / clip.w * 0.5f) * frame.height};
  }
  // A new engine in the same window, its frames drawn off screen.
  void RestartDrawingOffScreen() {
    renderer = nullptr;
    engine.reset();
    RenderDef def;
    def.present = false;
    engine = std::make_unique<Engine>();
    renderer = &engine->AddSystem<Renderer>(*engine, MakeGlRenderBackend(*window, def));
  }
  Image Frame() {
    engine->Step(1.0 / 60);
    Image img;
    EXPECT_TRUE(renderer->ReadFrame(img));
    return img;
  }
};

TEST_F(SceneRenderTest, TheTopShowsInItsColourWhereItStandsWithADarkerShadowBesideIt) {
  DUV_REQUIRE_GL();
  TestScene scene = BuildTestScene(*engine);
  Image img = Frame();
  ASSERT_EQ(img.width, 270);
  ASSERT_EQ(img.height, 480);

  // The top's body, just above its widest part, is its own red.
  Rgb body = Around(img, Project({0, 0.47f, -0.3f}, img));
  EXPECT_GT(body.r, body.g + 0.25f) << body.r << " " << body.g << " " << body.b;
  EXPECT_GT(body.r, body.b + 0.25f);

  // The floor just in front of the top lies in its shadow; the floor further in front does not.
  Rgb shaded = Around(img, Project({0, 0, -0.62f}, img));
  Rgb open = Around(img, Project({0.4f, 0, -1.6f}, img));
  EXPECT_LT(shaded.luma(), open.luma() - 0.08f) << shaded.luma() << " vs " << open.luma();
  EXPECT_GT(open.b, open.r) << "the open floor keeps its blue-grey";

  // Above the floor's far edge is the camera's clear colour, not the floor.
  Rgb sky = Around(img, {135, 5});
  EXPECT_LT(sky.luma(), 0.2f);

  // Without the shadow the same spot is as bright as the open floor.
  scene.top->GetComponent<BlobShadow>()->SetEnabled(false);
  Image noShadow = Frame();
  Rgb unshaded = Around(noShadow, Project({0, 0, -0.62f}, noShadow));
  EXPECT_NEAR(unshaded.luma(), open.luma(), 0.04f);
}

TEST_F(SceneRenderTest, ANarrowerFieldOfViewShowsTheTopLarger) {
  DUV_REQUIRE_GL();
  TestScene scene = BuildTestScene(*engine);
  auto redPixels = [](const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        Rgb c = At(img, x, y);
        n += c.r > c.g + 0.25f && c.r > c.b + 0.25f;
      }
    return n;
  };
  int wide = redPixels(Frame());
  scene.camera->GetComponent<Camera>()->fieldOfView = 17;
  int narrow = redPixels(Frame());
  EXPECT_GT(wide, 500);
  // Half the field of view: about four times the area.
  EXPECT_GT(narrow, 3 * wide);
}

TEST_F(SceneRenderTest, ScreenshotsOfTheSameSceneAreByteIdentical) {
  DUV_REQUIRE_GL();
  BuildTestScene(*engine);
  const std::string a = std::string(DUV_BINARY_DIR) + "/render_same_a.png";
  const std::string b = std::string(DUV_BINARY_DIR) + "/render_same_b.png";
  // Before any frame: SaveScreenshot draws one.
  ASSERT_TRUE(renderer->SaveScreenshot(a));
  engine->Run(3, 1.0 / 60);
  ASSERT_TRUE(renderer->SaveScreenshot(b));
  std::string bytesA = ReadFile(a), bytesB = ReadFile(b);
  ASSERT_GT(bytesA.size(), 1000u);
  EXPECT_EQ(bytesA.substr(1, 3), "PNG");
  EXPECT_TRUE(bytesA == bytesB);

  // A second engine building the same scene in the same window draws the same bytes.
  RestartDrawingOffScreen();
  BuildTestScene(*engine);
  const std::string c = std::string(DUV_BINARY_DIR) + "/render_same_c.png";
  ASSERT_TRUE(renderer->SaveScreenshot(c));
  EXPECT_TRUE(ReadFile(c) == bytesA);
}

// A frame that would show what the last one drawn showed is neither drawn nor swapped (the window keeps the
// picture); whatever changes the picture draws the next frame, and a frame read back is still the picture.
TEST_F(SceneRenderTest, FramesThatShowNothingNewAreNotDrawnAgain) {
  DUV_REQUIRE_GL(RenderDef{}, 270, 480, true);
  TestScene scene = BuildTestScene(*engine);
  engine->Run(3, 1.0 / 60);
  EXPECT_EQ(renderer->stats().frames, 3);
  EXPECT_EQ(renderer->stats().repeatedFrames, 2);
  Image before;
  ASSERT_TRUE(renderer->ReadFrame(before));

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"an object moves",
       [&] {
         scene.top->transform().Translate({0.01f, 0, 0});
       }},
      {"the camera turns",
       [&] {
         scene.camera->transform().SetLocalEulerAngles({25, 0, 0});
       }},
      {"a colour",
       [&] {
         scene.floor->GetComponent<MeshRenderer>()->color = {0.5f, 0.6f, 0.7f, 1};
       }},
      {"the shadow", [&] { scene.top->GetComponent<BlobShadow>()->radius = 1.2f; }},
      {"an image", [&] { renderer->images().Register("ui://Test/new", Image(2, 2)); }},
      {"the window asks for its picture",
       [&] {
         SDL_Event e{};
         e.type = SDL_WINDOWEVENT;
         e.window.event = SDL_WINDOWEVENT_EXPOSED;
         window->HandleEvent(e, nullptr);
       }},
  };
  for (const Change& c : changes) {
    const long long repeated = renderer->stats().repeatedFrames;
    c.make();
    engine->Step(1.0 / 60);
    EXPECT_EQ(renderer->stats().repeatedFrames, repeated) << c.what << " draws the next frame";
    engine->Step(1.0 / 60);
    EXPECT_EQ(renderer->stats().repeatedFrames, repeated + 1) << "and the one after " << c.what << " is not";
  }
  Image after;
  ASSERT_TRUE(renderer->ReadFrame(after));
  EXPECT_FALSE(after.pixels == before.pixels);

  // The first frame of the same scene drawn afresh reads back as the picture the repeats kept.
  RestartDrawingOffScreen();
  TestScene again = BuildTestScene(*engine);
  again.top->transform().Translate({0.01f, 0, 0});
  again.camera->transform().SetLocalEulerAngles({25, 0, 0});
  again.floor->GetComponent<MeshRenderer>()->color = {0.5f, 0.6f, 0.7f, 1};
  again.top->GetComponent<BlobShadow>()->radius = 1.2f;
  engine->Step(1.0 / 60);
  Image fresh;
  ASSERT_TRUE(renderer->ReadFrame(fresh));
  EXPECT_TRUE(fresh.pixels == after.pixels);
}

// Frames drawn straight into the window are gone after the swap; reading one draws the scene again off
// screen, which must give the very picture an off-screen frame gives.
TEST_F(SceneRenderTest, AFrameDrawnIntoTheWindowReadsBackAsTheOffScreenPicture) {
  DUV_REQUIRE_GL(RenderDef{}, 270, 480, true);
  BuildTestScene(*engine);
  engine->Run(3, 1.0 / 60);
  Image shown;
  ASSERT_TRUE(renderer->ReadFrame(shown));
  EXPECT_EQ(renderer->stats().frames, 3) << "reading adds no frame";

  RestartDrawingOffScreen();
  BuildTestScene(*engine);
  engine->Run(3, 1.0 / 60);
  Image offscreen;
  ASSERT_TRUE(renderer->ReadFrame(offscreen));
  ASSERT_EQ(shown.width, offscreen.width);
  ASSERT_EQ(shown.height, offscreen.height);
  EXPECT_TRUE(shown.pixels == offscreen.pixels);
}

// A live frame may draw the 3D scene with fewer rows than the window and stretch it under the UI; a frame
// read back never does, so a screenshot is the full-size picture.
TEST_F(SceneRenderTest, AFrameDrawnSmallerReadsBackAtTheFullSize) {
  RenderDef def;
  def.sceneRows = 240;
  DUV_REQUIRE_GL(def, 270, 480, true);
  BuildTestScene(*engine);
  engine->Run(3, 1.0 / 60);
  EXPECT_EQ(renderer->stats().sceneWidth, 135);
  EXPECT_EQ(renderer->stats().sceneHeight, 240);
  Image shown;
  ASSERT_TRUE(renderer->ReadFrame(shown));
  EXPECT_EQ(renderer->stats().sceneHeight, 480);

  RestartDrawingOffScreen();
  BuildTestScene(*engine);
  engine->Run(3, 1.0 / 60);
  Image full;
  ASSERT_TRUE(renderer->ReadFrame(full));
  ASSERT_EQ(shown.width, full.width);
  ASSERT_EQ(shown.height, full.height);
  EXPECT_TRUE(shown.pixels == full.pixels);
}

TEST_F(SceneRenderTest, ATopIsDrawnWithItsFarMeshSeenSmallItsNearMeshCloseUpAndItsPictureWithNeither) {
  DUV_REQUIRE_GL();
  TestScene scene = BuildTestScene(*engine);
  auto* mr = scene.top->GetComponent<MeshRenderer>();
  mr->farMesh = ShareMesh(TopMesh({0.1f, 0.3f, 0.95f, 1}));  // blue where the near mesh is red
  auto body = [&](const Image& img) { return Around(img, Project({0, 0.47f, -0.3f}, img), 1); };

  Rgb near = body(Frame());
  EXPECT_GT(near.r, near.b + 0.25f) << "close up: the full mesh";

  // A finer mesh for close-ups is drawn only where the top fills much of the view.
  mr->nearMesh = ShareMesh(TopMesh({0.1f, 0.9f, 0.2f, 1}));  // green
  Rgb usual = body(Frame());
  EXPECT_GT(usual.r, usual.g + 0.25f) << "at this distance: still the usual mesh";
  Camera& lens = *scene.camera->GetComponent<Camera>();
  const float fov = lens.fieldOfView;
  lens.fieldOfView = fov / 4;  // a zoom on the top
  Rgb zoomed = body(Frame());
  EXPECT_GT(zoomed.g, zoomed.r + 0.25f) << "a close-up: the near mesh";
  lens.fieldOfView = fov;
  mr->nearMesh.reset();

  // 25 units away the top is about 30 pixels wide.
  scene.camera->transform().SetLocalPosition({0, 11, -22.5f});
  scene.camera->transform().SetLocalEulerAngles({26, 0, 0});
  Rgb far = body(Frame());
  EXPECT_GT(far.b, far.r + 0.25f) << "seen small: the far mesh";

  Image picture = renderer->RenderObjectToImage(*scene.top, 64, 64);
  Rgb middle = Around(picture, {32, 30}, 1);
  EXPECT_GT(middle.r, middle.b + 0.25f) << "pictures always use the full mesh";
}

TEST_F(SceneRenderTest, TrailsAndParticlesDrawWhereTheyAre) {
  DUV_REQUIRE_GL();
  TestScene scene = BuildTestScene(*engine);
  scene.top->SetActive(false);
  GameObject& runner = engine->CreateObject("runner");
  auto& trail = runner.AddComponent<TrailRenderer>();
  trail.time = 10;
  trail.startWidth = trail.endWidth = 0.25f;
  trail.startColor = trail.endColor = {0.1f, 1.0f, 0.2f, 1};
  for (int i = 0; i <= 12; ++i) {
    runner.transform().SetPosition({-1.5f + 0.1f * static_cast<float>(i), 0.05f, -1.0f});
    engine->Step(1.0 / 60);
  }
  GameObject& burst = engine->CreateObject("burst");
  burst.transform().SetPosition({0, 1.2f, 0});
  auto& ps = burst.AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.burstCount = 200;
  ps.startSpeed = 0.01f;
  ps.startSize = 0.3f;
  ps.endSize = 0.3f;
  ps.radius = 0.05f;
  ps.startColor = ps.endColor = {1, 0.2f, 1, 1};
  ps.additive = false;
  ps.Play();
  Image img = Frame();

  Rgb mid = Around(img, Project({-0.6f, 0.05f, -1.0f}, img), 1);
  EXPECT_GT(mid.g, mid.r + 0.3f) << "the trail's green along its path";
  Rgb beyond = Around(img, Project({0.3f, 0.05f, -1.0f}, img), 1);
  EXPECT_LT(beyond.g, beyond.b) << "no trail where the object never went";
  Rgb spot = Around(img, Project({0, 1.2f, 0}, img), 1);
  EXPECT_GT(spot.r, spot.g + 0.3f);
  EXPECT_GT(spot.b, spot.g + 0.3f) << "the magenta particles";
}

// Draws a line through the service while `on`, as a developer aid does from its frame hook.
class LineDrawer : public Cloneable<LineDrawer> {
 public:
  bool on = true;
  void OnUpdate() override {
    if (on) engine().Get<DebugLines>().Line({-1.5f, 0.05f, -1.0f}, {1.5f, 0.05f, -1.0f}, DebugLines::kYellow);
  }
};

TEST_F(SceneRenderTest, ADebugLineDrawsInItsColourForTheFrameItWasGivenIn) {
  DUV_REQUIRE_GL();
  engine->AddSystem<DebugLines>();
  TestScene scene = BuildTestScene(*engine);
  scene.top->SetActive(false);
  auto& drawer = engine->CreateObject("drawer").AddComponent<LineDrawer>();
  Image with = Frame();
  drawer.on = false;
  Image without = Frame();

  for (Vec3 p : {Vec3{-0.5f, 0.05f, -1.0f}, Vec3{0.4f, 0.05f, -1.0f}}) {
    Rgb lit = Around(with, Project(p, with), 1), bare = Around(without, Project(p, without), 1);
    EXPECT_GT(lit.r - lit.b, bare.r - bare.b + 0.2f) << "yellow on the floor at x = " << p.x;
  }
  Rgb off = Around(with, Project({0, 0.05f, -1.6f}, with), 1);
  Rgb offBare = Around(without, Project({0, 0.05f, -1.6f}, without), 1);
  EXPECT_NEAR(off.luma(), offBare.luma(), 0.02f) << "nothing drawn beside the line";
}

TEST_F(SceneRenderTest, TheFrameFollowsTheWholeWindowWhenItIsResized) {
  DUV_REQUIRE_GL();
  BuildTestScene(*engine);
  EXPECT_EQ(Frame().width, 270);
  SDL_SetWindowSize(window->sdlWindow(), 600, 300);
  Image wide = Frame();
  EXPECT_EQ(wide.width, 600);
  EXPECT_EQ(wide.height, 300);
  EXPECT_EQ(renderer->stats().targetWidth, 600);
}

// A window of another shape than 9:16 shows, inside the design surface, the picture a 9:16 screen shows, and
// more of the same scene across the bands around it: no bars.
struct BandsCase {
  const char* name;
  int width, height;
  std::vector<Vec2> bands;  // points of the window (top-left origin) outside the design surface
};

class WindowBands : public SceneRenderTest, public ::testing::WithParamInterface<BandsCase> {};

TEST_P(WindowBands, TheSceneFillsTheBandsAndKeepsItsPictureInTheDesignSurface) {
  const BandsCase& c = GetParam();
  // Made at its size rather than resized: the offscreen driver keeps a window's first size for its pixels.
  DUV_REQUIRE_GL(RenderDef{}, c.width, c.height, true);
  BuildTestScene(*engine);
  engine->mainCamera()->clearColor = {0.2f, 0.6f, 0.3f, 1};
  engine->Step(1.0 / 60);
  // The window's own pixels: the offscreen driver keeps them after the swap. Rows count from the bottom.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(c.width) * c.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, c.width, c.height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  for (Vec2 b : c.bands) {
    const int x = static_cast<int>(b.x), y = c.height - 1 - static_cast<int>(b.y);
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * c.width + static_cast<std::size_t>(x)) * 4];
    const float luma = (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f;
    EXPECT_GT(luma, 0.2f) << "at " << b.x << ", " << b.y << ": the scene, not a bar";
  }

  Image read;
  ASSERT_TRUE(renderer->ReadFrame(read));
  EXPECT_EQ(read.width, c.width);
  EXPECT_EQ(read.height, c.height);
  // The top's body where a 9:16 picture of the design surface's size would show it.
  const Letterbox box = Letterbox::Fit(static_cast<float>(c.width), static_cast<float>(c.height));
  Image design(static_cast<int>(box.width), static_cast<int>(box.height));
  Vec2 at = Project({0, 0.47f, -0.3f}, design);
  Rgb body = Around(read, {box.x + at.x, box.y + at.y}, 1);
  EXPECT_GT(body.r, body.g + 0.25f) << body.r << " " << body.g << " " << body.b;
  // Beside the top the floor shows: the picture is not stretched to the window's shape.
  at = Project({0.75f, 0.3f, -0.3f}, design);
  Rgb beside = Around(read, {box.x + at.x, box.y + at.y}, 1);
  EXPECT_LT(beside.r, beside.b + 0.1f) << beside.r << " " << beside.g << " " << beside.b;
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowBands,
                         ::testing::Values(BandsCase{"Wide", 600, 300, {{60, 150}, {540, 150}, {60, 20}}},
                                           BandsCase{"Tall", 270, 608, {{135, 8}, {135, 600}, {10, 590}}}),
                         [](const auto& shape) { return std::string(shape.param.name); });

// Far ground melts into the clear colour; what lies wholly before the fog keeps its own colour.
TEST_F(SceneRenderTest, FogTakesTheFarGroundToTheClearColourAndSparesTheNear) {
  DUV_REQUIRE_GL();
  TestScene scene = BuildTestScene(*engine);
  scene.top->SetActive(false);
  scene.floor->SetActive(false);
  GameObject& ground = engine->CreateObject("ground");
  ground.AddComponent<MeshRenderer>(ShareMesh(MakePlane(10, 200, kFloorColor)));
  ground.transform().SetLocalPosition({0, 0, 95});
  GameObject& box = engine->CreateObject("box");
  box.AddComponent<MeshRenderer>(ShareMesh(MakeBox({0.5f, 0.5f, 0.5f}, kTopColor)));
  box.transform().SetLocalPosition({0, 0.25f, 0});
  auto* cam = scene.camera->GetComponent<Camera>();
  cam->clearColor = {0.1f, 0.9f, 0.2f, 1};
  scene.camera->transform().SetLocalPosition({0, 1.5f, -5});
  scene.camera->transform().SetLocalEulerAngles({8, 0, 0});
  renderer->lighting().fogStart = 12;
  renderer->lighting().fogEnd = 30;
  Image img = Frame();

  Rgb far = Around(img, Project({0, 0, 60}, img), 1);
  EXPECT_GT(far.g, 0.8f) << "the far ground in the clear colour: " << far.r << " " << far.g << " " << far.b;
  Rgb near = Around(img, Project({0, 0, 4}, img), 1);
  EXPECT_GT(near.b, near.g) << "the near ground keeps its blue-grey";
  Rgb red = Around(img, Project({0, 0.3f, -0.25f}, img), 1);
  EXPECT_GT(red.r, red.g + 0.3f) << "the box before the fog keeps its red";
}

TEST_F(SceneRenderTest, WithoutAMainCameraTheFrameIsCleared) {
  DUV_REQUIRE_GL();
  TestScene scene = BuildTestScene(*engine);
  scene.camera->SetTag("Untagged");
  Image img = Frame();
  for (Vec2 p : {Vec2{10, 10}, Vec2{135, 240}, Vec2{260, 470}}) EXPECT_LT(Around(img, p).luma(), 0.15f);
}

TEST_F(SceneRenderTest, ObjectsRenderIntoImagesWithATransparentBackground) {
  DUV_REQUIRE_GL();
  TestScene scene = BuildTestScene(*engine);
  ImageCamera cam;
  cam.pitch = 20;
  Image pic = renderer->RenderObjectToImage(*scene.top, 96, 128, cam);
  ASSERT_EQ(pic.width, 96);
  ASSERT_EQ(pic.height, 128);
  EXPECT_EQ(pic.at(0, 0)[3], 0) << "corners are see-through";
  EXPECT_EQ(pic.at(95, 127)[3], 0);
  const std::uint8_t* centre = pic.at(48, 64);
  EXPECT_EQ(centre[3], 255);
  EXPECT_GT(centre[0], centre[1] + 60) << "the top's red fills the middle";
  // The picture of a template's prototype, never in the scene, comes out the same.
  engine->assets().RegisterTemplate("Duvuve_prefab/test", [](GameObject& root) {
    root.AddComponent<MeshRenderer>(ShareMesh(TopMesh(kTopColor)));
  });
  Image fromTemplate =
      renderer->RenderObjectToImage(*engine->assets().Template("Duvuve_prefab/test"), 96, 128, cam);
  EXPECT_TRUE(fromTemplate.pixels == pic.pixels);

  // Pictures made over frames free their target on the first frame that makes none; the next picture makes
  // it again and comes out the same.
  renderer->images().RegisterMaker("pics/top",
                                   [&] { return renderer->RenderObjectToImage(*scene.top, 96, 128, cam); });
  EXPECT_EQ(renderer->images().FindMade("pics/top"), nullptr);
  engine->Step(1.0 / 60);
  engine->Step(1.0 / 60);
  const Image* made = renderer->images().FindMade("pics/top");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->pixels == pic.pixels);
  EXPECT_TRUE(renderer->RenderObjectToImage(*scene.top, 96, 128, cam).pixels == pic.pixels);
}

}  // namespace
}  // namespace duv::testing
