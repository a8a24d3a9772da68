// The shop pictures: every URL the UI names is registered at its size, made only when first needed; drawn
// with GL, a top's picture shows the top on a clear ground and an arena's is filled.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ContentFixture.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace content::testing {
namespace {

struct PictureCase {
  std::string url;
  int width, height;
};

// A picture for every row of the tops and arenas tables.
std::vector<PictureCase> Pictures(duv::Engine& engine) {
  std::vector<PictureCase> out;
  for (int id : ItemsOf(engine).tops) out.push_back({"ui://DuvUve/tl" + std::to_string(id), 256, 256});
  for (int id : ItemsOf(engine).arenas) out.push_back({"ui://DuvUve/zhanpan" + std::to_string(id), 512, 256});
  return out;
}

// The share of pixels with alpha above 200 out of 255, so soft edges don't count: 16384 such
// pixels in a 256 by 256 picture give 0.25.
float Coverage(const duv::Image& img) {
  std::size_t opaque = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) opaque += img.at(x, y)[3] > 200;
  return static_cast<float>(opaque) / static_cast<float>(img.width * img.height);
}

TEST_F(ContentTest, HeadlessRunsStillRegisterEveryPicture) {
  auto& renderer = engine->AddSystem<duv::Renderer>(*engine);
  RegisterPictures(*engine, renderer);
  EXPECT_EQ(renderer.images().pendingCount(), Pictures(*engine).size()) << "start-up makes none of them";
  for (const PictureCase& c : Pictures(*engine)) {
    SCOPED_TRACE(c.url);
    const duv::Image* img = renderer.images().Find(c.url);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, c.width);
    EXPECT_EQ(img->height, c.height);
  }
}

TEST(ContentPictures, DrawnPicturesShowTheirSubject) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  duv::WindowDef wd;
  wd.width = 270;
  wd.height = 480;
  wd.hidden = true;
  wd.vsync = false;
  std::string error;
  auto window = duv::Window::Create(wd, &error);
  if (!window) GTEST_SKIP() << "no offscreen GL ES 3.0: " << error;
  duv::RenderDef rd;
  rd.present = false;
  auto backend = duv::MakeGlRenderBackend(*window, rd, &error);
  if (!backend) GTEST_SKIP() << "GL back-end unavailable: " << error;
  {
    duv::Engine engine;
    engine.log().SetStderr(false);
    auto& renderer = engine.AddSystem<duv::Renderer>(engine, std::move(backend));
    engine.components().Register<PointCollectorStandIn>("TestSize");
    RegisterContent(engine);
    RegisterPictures(engine, renderer);
    const char* keep = std::getenv("DUV_CONTENT_PICTURES");  // a folder to write the pictures to, for a look
    for (const PictureCase& c : Pictures(engine)) {
      SCOPED_TRACE(c.url);
      const duv::Image* img = renderer.images().Find(c.url);
      ASSERT_NE(img, nullptr);
      ASSERT_EQ(img->width, c.width);
      float coverage = Coverage(*img);
      if (c.width == c.height) {
        EXPECT_EQ(img->at(0, 0)[3], 0) << "a top stands on a clear ground";
        EXPECT_GT(img->at(c.width / 2, c.height / 2)[3], 200) << "the top fills the middle";
        EXPECT_GT(coverage, 0.15f);
        EXPECT_LT(coverage, 0.8f);
      } else {
        EXPECT_GT(coverage, 0.9f) << "the arena and its hall fill the picture";
      }
      if (keep) {
        EXPECT_TRUE(
            duv::WritePng(std::string(keep) + "/" + c.url.substr(c.url.rfind('/') + 1) + ".png", *img));
      }
    }
  }
  window.reset();
}

}  // namespace
}  // namespace content::testing
