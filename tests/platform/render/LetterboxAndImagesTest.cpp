// The design surface's fit into windows of any shape, and the image registry's URLs and versions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Letterbox.h"

namespace duv {
namespace {

struct FitCase {
  float w, h;
  Letterbox want;
};

TEST(LetterboxTest, FitsTheDesignSurfaceCentredWithBarsOnTheSpareSides) {
  const FitCase cases[] = {
      {540, 960, {0, 0, 540, 960, 0.5f}},                 // the default window: exact
      {1080, 1080, {236.25f, 0, 607.5f, 1080, 0.5625f}},  // square: bars left and right
      {1080, 2400, {0, 240, 1080, 1920, 1.0f}},           // a tall phone: bars above and below
      {0, 960, {}},
  };
  for (const FitCase& c : cases) {
    Letterbox b = Letterbox::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(b.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(b.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(b.width, c.want.width) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(b.height, c.want.height) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(b.scale, c.want.scale) << c.w << "x" << c.h;
  }
}

TEST(LetterboxTest, MapsSurfacePointsToDesignPixelsAndBack) {
  Letterbox b = Letterbox::Fit(1080, 1080);
  Vec2 centre = b.ToDesign({540, 540});
  EXPECT_FLOAT_EQ(centre.x, 540);
  EXPECT_FLOAT_EQ(centre.y, 960);
  Vec2 corner = b.ToDesign({236.25f, 0});
  EXPECT_FLOAT_EQ(corner.x, 0);
  EXPECT_FLOAT_EQ(corner.y, 0);
  EXPECT_LT(b.ToDesign({10, 540}).x, 0) << "a point on the bar lies off the surface";
  Vec2 back = b.FromDesign(b.ToDesign({700, 123}));
  EXPECT_FLOAT_EQ(back.x, 700);
  EXPECT_FLOAT_EQ(back.y, 123);
}

TEST(ImageRegistryTest, RegisteringAgainReplacesTheImageAndBumpsItsVersion) {
  ImageRegistry reg;
  EXPECT_EQ(reg.Find("ui://DuvUve/tl1"), nullptr);
  EXPECT_EQ(reg.Version("ui://DuvUve/tl1"), 0u);
  reg.Register("ui://DuvUve/tl1", Image(4, 2));
  reg.Register("ui://DuvUve/tl2", Image(8, 8));
  std::uint64_t v1 = reg.Version("ui://DuvUve/tl1");
  ASSERT_NE(reg.Find("ui://DuvUve/tl1"), nullptr);
  EXPECT_EQ(reg.Find("ui://DuvUve/tl1")->width, 4);
  reg.Register("ui://DuvUve/tl1", Image(16, 16));
  EXPECT_GT(reg.Version("ui://DuvUve/tl1"), v1);
  EXPECT_EQ(reg.Find("ui://DuvUve/tl1")->width, 16);
  reg.Remove("ui://DuvUve/tl2");
  EXPECT_FALSE(reg.Has("ui://DuvUve/tl2"));
  EXPECT_EQ(reg.size(), 1u);
}

// A picture registered by its maker costs nothing until it is needed: a frame being drawn only notes that it
// wants it, the next frames' MakePending make the wanted ones (so many a call) before any other, and Find
// makes it at once.
TEST(ImageRegistryTest, MadeImagesAreMadeOnceWhenFirstNeeded) {
  ImageRegistry reg;
  std::vector<std::string> made;
  for (const char* url : {"a", "b", "c", "d"})
    reg.RegisterMaker(url, [&made, url] {
      made.push_back(url);
      return Image(2, 2);
    });
  EXPECT_TRUE(reg.Has("c"));
  EXPECT_EQ(reg.pendingCount(), 4u);
  EXPECT_EQ(reg.FindMade("c"), nullptr);
  EXPECT_EQ(reg.Version("c"), 0u) << "nothing to upload yet";
  EXPECT_TRUE(made.empty());

  EXPECT_EQ(reg.FindMade("b"), nullptr);
  EXPECT_EQ(reg.MakePending(1), 1u) << "one wanted image at a time";
  EXPECT_EQ(reg.MakePending(1, 1), 2u) << "the other wanted one, then one more in URL order";
  EXPECT_EQ(made, (std::vector<std::string>{"b", "c", "a"}));
  ASSERT_NE(reg.FindMade("c"), nullptr);
  EXPECT_GT(reg.Version("c"), 0u);
  ASSERT_NE(reg.Find("d"), nullptr);
  EXPECT_EQ(reg.Find("d")->width, 2);
  EXPECT_EQ(reg.MakePending(5), 0u) << "nothing is wanted any more";
  reg.Register("e", Image(1, 1));
  reg.RegisterMaker("f", [&made] {
    made.push_back("f");
    return Image(1, 1);
  });
  reg.MakeAll();
  EXPECT_EQ(made, (std::vector<std::string>{"b", "c", "a", "d", "f"}));
  EXPECT_EQ(reg.pendingCount(), 0u);
}

}  // namespace
}  // namespace duv
