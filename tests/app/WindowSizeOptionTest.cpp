// --window-size: the window's shape for a tall phone or a wide window, and its one-line refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"
#include "tests/app/support/ParseWords.h"

using app::testing::ParseWords;

// Parses one --window-size value for each row: a row with sizes must give back those numbers, a
// row with width 0 must be refused with a message that quotes the value. An empty command line
// must then leave the width at 0.
TEST(WindowSizeOption, ReadsWidthByHeightAndRefusesAnythingElse) {
  struct Case {
    const char* value;
    int width, height;  // 0: refused
  };
  // A capital X separates as well. "50x100" and "99999x960" are well formed, so it is their
  // numbers that are refused.
  const Case cases[] = {
      {"432x960", 432, 960}, {"960X540", 960, 540}, {"12x", 0, 0},
      {"x960", 0, 0},        {"432x960x", 0, 0},    {"432*960", 0, 0},
      {"50x100", 0, 0},      {"-432x960", 0, 0},    {"99999x960", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::string error;
    auto o = ParseWords({"--window-size", c.value}, &error);
    if (c.width == 0) {
      EXPECT_FALSE(o);
      EXPECT_NE(error.find(std::string("not '") + c.value + "'"), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->windowWidth, c.width);
    EXPECT_EQ(o->windowHeight, c.height);
  }
  std::string error;
  auto o = ParseWords({}, &error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->windowWidth, 0) << "the default size stays the window's own";
}
