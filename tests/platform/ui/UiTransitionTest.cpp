#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace duv {
namespace {

using test::UiWorld;

struct Snapshot {
  Vec2 gamePos, mainScale;
  float titleAlpha;
  bool barVisible;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(UiComponent& main) {
  return {main.Child<UiButton>("btn_game").position(), main.scale(), main.Child<UiText>("txt_title").alpha(),
          main.Child<UiProgressBar>("bar").visible()};
}

TEST(UiTransition, ForwardThenBackwardEndsWhereItStarted) {
  UiWorld w;
  UiComponent& main = w.Show("MainUI");
  UiTransition& t = *main.GetTransition("t_game");
  EXPECT_DOUBLE_EQ(t.duration(), 0.5);
  // Start away from the first keys, so that only remembering the start can bring it back.
  main.Child<UiButton>("btn_game").SetPosition(10, 20);
  main.Child<UiText>("txt_title").SetAlpha(0.5f);
  const Snapshot start = Take(main);

  int forward = 0, backward = 0;
  t.Play([&] { ++forward; });
  EXPECT_TRUE(t.playing());
  EXPECT_EQ(main.Child<UiButton>("btn_game").position(), (Vec2{390, 1500}));  // first key applied at once
  w.engine.Run(6);  // 0.1 s: the alpha track has not begun and leaves the title as found
  EXPECT_FLOAT_EQ(main.Child<UiText>("txt_title").alpha(), 0.5f);
  w.engine.Run(30);
  EXPECT_EQ(forward, 1);
  EXPECT_FALSE(t.playing());
  EXPECT_EQ(Take(main), (Snapshot{{390, 2000}, {0.8f, 0.8f}, 0, false}));

  t.PlayReverse([&] { ++backward; });
  w.engine.Run(10);  // back at 0.33 s: the bar is still off
  EXPECT_TRUE(t.playingBackwards());
  EXPECT_FALSE(main.Child<UiProgressBar>("bar").visible());
  w.engine.Run(4);  // back at 0.27 s
  EXPECT_TRUE(main.Child<UiProgressBar>("bar").visible());
  w.engine.Run(20);
  EXPECT_EQ(backward, 1);
  EXPECT_EQ(Take(main), start);

  // Backwards from rest also comes home, and a stop jumps to the end without its completion.
  t.PlayReverse([&] { ++backward; });
  w.engine.Run(40);
  EXPECT_EQ(Take(main), start);
  t.Play([&] { ++forward; }, 3);
  w.engine.Run(40);
  EXPECT_TRUE(t.playing());  // three times 0.5 s
  t.Stop();
  EXPECT_EQ(forward, 1);
  EXPECT_EQ(main.Child<UiButton>("btn_game").position(), (Vec2{390, 2000}));
  t.PlayReverse();
  t.Stop();
  EXPECT_EQ(Take(main), start);
}

TEST(UiTransition, CompletionMayDisposeTheComponent) {
  UiWorld w;
  UiComponent& tip = w.Show("TipBox");
  Ref<UiComponent> ref(tip);
  tip.GetTransition("t_noads")->Play([&] { ref->Dispose(); });
  w.engine.Run(70);  // 1.17 s
  EXPECT_TRUE(ref);
  w.engine.Run(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(w.ui.numChildren(), 0u);
}

}  // namespace
}  // namespace duv
