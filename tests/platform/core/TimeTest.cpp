// Clocks, fixed steps and the random source.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace {

struct StepCounter : duv::System {
  int steps = 0;
  void OnFixedStep(double) override { ++steps; }
};

TEST(Time, ScaledAndRealClocksAreExactOverManyFrames) {
  duv::Engine engine;
  engine.time().SetTimeScale(0.5f);
  engine.Run(60, 1.0 / 60);
  EXPECT_EQ(engine.time().scaledNanoseconds(), 500'000'000);
  EXPECT_EQ(engine.time().realNanoseconds(), 1'000'000'000);
  EXPECT_EQ(engine.time().frameCount(), 60);
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.5f / 60);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 1.0f / 60);
}

TEST(Time, FixedStepsFollowScaledTime) {
  duv::Engine engine;
  auto& counter = engine.AddSystem<StepCounter>();
  engine.Run(60, 1.0 / 60);
  EXPECT_EQ(counter.steps, 50);
  engine.time().SetTimeScale(0.5f);
  engine.Run(60, 1.0 / 60);
  EXPECT_EQ(counter.steps, 75);
  engine.time().SetTimeScale(0);
  engine.Run(60, 1.0 / 60);
  EXPECT_EQ(counter.steps, 75);
}

TEST(Random, RangesStayInBoundsAndSeedsRepeat) {
  duv::Random a(42), b(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = a.Range(1, 6);
    EXPECT_EQ(v, b.Range(1, 6));
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 6);
    sawLow |= v == 1;
    sawHigh |= v == 5;
    float f = a.Range(2.0f, 4.0f);
    b.Range(2.0f, 4.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 4.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(a.Range(3, 3), 3);
}

}  // namespace
