/*
 * Steps the engine by fixed frames of a sixtieth of a second and checks when delayed calls and
 * value tweens run. Delayed calls count scaled game time. Both return handles that stay valid
 * after the work has ended or been cancelled, but are then no longer active.
 */
#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace duv {
namespace {

using test::UiWorld;

TEST(UiTimers, DelayedCallsFollowTheTimeScale) {
  UiWorld w;
  w.engine.time().SetTimeScale(0.5f);
  std::vector<int> ran;
  w.ui.DelayedCall(1.0, [&] { ran.push_back(1); });
  UiTimer cancelled = w.ui.DelayedCall(0.5, [&] { ran.push_back(2); });
  w.ui.DelayedCall(0, [&] {
    ran.push_back(0);
    w.ui.DelayedCall(0, [&] { ran.push_back(3); });  // added by a call: next frame
  });
  EXPECT_TRUE(cancelled.IsActive());
  cancelled.Cancel();
  EXPECT_FALSE(cancelled.IsActive());
  EXPECT_TRUE(cancelled.IsValid()) << "still names the call it was made for";
  EXPECT_FALSE(UiTimer().IsValid());
  w.engine.Step(1.0 / 60);
  EXPECT_EQ(ran, (std::vector<int>{0}));
  w.engine.Run(117);  // 1.97 s of real time is 0.983 s of game time
  EXPECT_EQ(ran, (std::vector<int>{0, 3}));
  // That makes 121 frames in all, or 1.008 s of game time at half speed, just past the one-second
  // delay. The cancelled call's 0.5 s went by long before, and 2 never appears.
  w.engine.Run(3);
  EXPECT_EQ(ran, (std::vector<int>{0, 3, 1}));
}

TEST(UiTimers, ValueTweenStepsToItsEndThenCompletes) {
  UiWorld w;
  UiComponent& main = w.Show("MainUI");
  std::vector<Vec2> steps;
  bool done = false;
  UiTween tween = w.ui.TweenValue({1, 1}, {0, 0}, 0.4)
                      .OnUpdate([&](Vec2 v) {
                        steps.push_back(v);
                        main.SetScale(v.x, v.y);
                      })
                      .OnComplete([&] {
                        // The final update, with the exact end value, must come before the
                        // completion call.
                        EXPECT_EQ(steps.back(), (Vec2{0, 0}));
                        done = true;
                      });
  EXPECT_TRUE(tween.IsActive());
  w.engine.Run(12);  // 0.2 s: halfway in time is three quarters of the way with out-quad
  ASSERT_EQ(steps.size(), 12u);
  // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75 of the way, so a value going from 1 to 0
  // stands at 0.25.
  EXPECT_NEAR(steps.back().x, 0.25f, 1e-4f);
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i].x, steps[i - 1].x);
  EXPECT_FALSE(done);
  w.engine.Run(12);
  EXPECT_TRUE(done);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_TRUE(tween.IsValid());
  EXPECT_FALSE(UiTween().IsValid());
  EXPECT_EQ(main.scale(), (Vec2{0, 0}));
  std::size_t count = steps.size();
  w.engine.Run(5);
  EXPECT_EQ(steps.size(), count);

  // Killing with completion jumps to the end at once; without, nothing more runs.
  int completions = 0;
  UiTween a = w.ui.TweenValue({0, 0}, {5, 5}, 1).OnComplete([&] { ++completions; });
  UiTween b = w.ui.TweenValue({0, 0}, {5, 5}, 1).OnComplete([&] { ++completions; });
  a.Kill(true);
  EXPECT_EQ(a.value(), (Vec2{5, 5}));
  EXPECT_EQ(completions, 1);
  b.Kill();
  // Ninety frames are 1.5 s, longer than the one-second tween, so a kill that had not worked would
  // show up as a second completion.
  w.engine.Run(90);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace duv
