// Clocks, fixed steps and the random source.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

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

// The first draws of a seed are fixed numbers: a change of C++ library, compiler or platform must not
// shift the game a seed gives (scenarios and replays rely on it).
TEST(Random, FirstDrawsOfASeedArePinned) {
  duv::Random r(20261224);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(r.Range(0, 100));
  for (int i = 0; i < 4; ++i) ints.push_back(r.Range(-7, 3));
  for (int i = 0; i < 3; ++i) ints.push_back(r.Range(INT_MIN, INT_MAX));
  EXPECT_EQ(ints, (std::vector<int>{70, 48, 51, 48, 2, 98, -7, 2, 1, 2, -1065303138, 1288398693, 568572390}));
  const float reals[] = {4.0347476f, -0.575358331f, -1.36222136f, 1.64231133f};
  for (float expected : reals) EXPECT_FLOAT_EQ(r.Range(-2.0f, 5.0f), expected);
}

#ifdef __GLIBCXX__
// Native builds draw exactly what GCC's library drew before the mapping was written out.
TEST(Random, IntegerDrawsMatchTheLibraryTheGameWasTunedWith) {
  struct Span {
    int lo, hi;
  };
  const Span spans[] = {{0, 2}, {1, 6}, {-50, 50}, {0, 1000003}, {-1, INT_MAX}, {INT_MIN, INT_MAX}};
  for (const Span& s : spans) {
    duv::Random ours(7);
    std::mt19937_64 engine(7);
    std::uniform_int_distribution<int> theirs(s.lo, s.hi - 1);
    for (int i = 0; i < 500; ++i)
      ASSERT_EQ(ours.Range(s.lo, s.hi), theirs(engine)) << s.lo << ".." << s.hi << " #" << i;
  }
}
#endif

}  // namespace
