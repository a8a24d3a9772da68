// The easing table shared by the tweening library and the UI kit: each curve's shape at its midpoint, and
// the ends every curve keeps, out-of-range progress included.
#include <gtest/gtest.h>

#include "platform/core/Ease.h"

namespace duv {
namespace {

TEST(Ease, EveryCurveKeepsItsEndsAndPassesItsMidpoint) {
  struct Case {
    Ease ease;
    float atHalf;
    float atTenth;  // tells the in, out and overshooting curves apart near the start
  };
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.1f},           {Ease::InQuad, 0.25f, 0.01f},
      {Ease::OutQuad, 0.75f, 0.19f},        {Ease::InOutQuad, 0.5f, 0.02f},
      {Ease::InCubic, 0.125f, 0.001f},      {Ease::OutCubic, 0.875f, 0.271f},
      {Ease::InOutCubic, 0.5f, 0.004f},     {Ease::InSine, 0.29289f, 0.01231f},
      {Ease::OutSine, 0.70711f, 0.15643f},  {Ease::InOutSine, 0.5f, 0.02447f},
      {Ease::InBack, -0.08770f, -0.01431f}, {Ease::OutBack, 1.08770f, 0.40882f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-4f);
    EXPECT_NEAR(EaseValue(c.ease, 0.1f), c.atTenth, 1e-4f);
    EXPECT_EQ(EaseValue(c.ease, 0), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1), 1.0f);
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
  }
}

}  // namespace
}  // namespace duv
