#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace duv {
namespace {

using test::UiWorld;

// Counts its hooks; hides by fading out over 0.2 s of the kit's tween.
class CountingWindow : public UiWindow {
 public:
  int inits = 0, shown = 0, hidden = 0, frames = 0, backs = 0;

 protected:
  void OnInit() override {
    ++inits;
    root().SetContentScaleFactor(1080, 1920, UiScreenMatchMode::MatchWidthOrHeight);
    SetContentPane(root().CreateComponent("Sample", "Shop"));
    root().AddChild(*this);
    MakeFullScreen();
    TieSizeToRoot();
    SetSortingOrder(1);
    Child<UiButton>("btn_back").onClick.Add([this] {
      ++backs;
      Hide();
    });
  }
  void OnShown() override { ++shown; }
  void OnHide() override { ++hidden; }
  void OnUpdate() override { ++frames; }
  void DoHideAnimation() override {
    root().TweenValue({1, 0}, {0, 0}, 0.2).OnUpdate([this](Vec2 v) { SetAlpha(v.x); }).OnComplete([this] {
      HideImmediately();
      SetAlpha(1);
    });
  }
};

TEST(UiWindow, BuiltOnFirstShowAndReused) {
  UiWorld w;
  CountingWindow& win = w.ui.Create<CountingWindow>();
  EXPECT_EQ(win.inits, 0);
  EXPECT_FALSE(win.isShowing());
  w.engine.Run(3);
  EXPECT_EQ(win.frames, 0);

  win.Show();
  win.Show();  // already showing: no second OnShown
  EXPECT_EQ(win.inits, 1);
  EXPECT_EQ(win.shown, 1);
  EXPECT_TRUE(win.isShowing());
  EXPECT_EQ(win.name(), "Shop");
  EXPECT_EQ(win.size(), (Vec2{1080, 1920}));
  w.engine.Run(5);
  EXPECT_EQ(win.frames, 5);

  ASSERT_TRUE(w.ui.Click("Shop/btn_back"));
  EXPECT_TRUE(win.isShowing());  // fading out
  w.engine.Run(14);
  EXPECT_FALSE(win.isShowing());
  EXPECT_EQ(win.hidden, 1);
  int framesWhenHidden = win.frames;
  w.engine.Run(5);
  EXPECT_EQ(win.frames, framesWhenHidden);

  Ref<UiComponent> content(win.contentPane());
  win.Show();
  EXPECT_EQ(win.inits, 1);
  EXPECT_EQ(win.shown, 2);
  EXPECT_EQ(win.contentPane(), content.get());
  EXPECT_EQ(win.sortingOrder(), 1);
  win.HideImmediately();
  EXPECT_EQ(win.hidden, 2);
  win.Hide();  // not showing: nothing
  EXPECT_EQ(win.hidden, 2);
}

TEST(UiWindow, ContentFollowsTheRootSize) {
  UiWorld w;
  CountingWindow& win = w.ui.Create<CountingWindow>();
  win.Show();
  // A wider screen: matching the height gives a root 1440 wide.
  w.ui.SetScreenSize(1440 * 0.5f, 1920 * 0.5f);
  EXPECT_FLOAT_EQ(w.ui.contentScaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(w.ui.width(), 1440);
  EXPECT_EQ(win.size(), (Vec2{1440, 1920}));
  EXPECT_EQ(win.contentPane()->size(), (Vec2{1440, 1920}));
  // Input's design pixels are screen pixels: the back button's centre on screen taps it.
  Vec2 c = win.Child<UiButton>("btn_back").worldRect().Center();
  w.Tap({c.x * 0.5f, c.y * 0.5f});
  EXPECT_EQ(win.backs, 1);
}

}  // namespace
}  // namespace duv
