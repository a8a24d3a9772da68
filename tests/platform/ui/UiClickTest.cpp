#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace duv {
namespace {

using test::UiWorld;

// A window whose full-screen content covers what is under it.
class CoverWindow : public UiWindow {
 protected:
  void OnInit() override {
    SetContentPane(root().CreateComponent("Sample", "Shop"));
    root().AddChild(*this);
    MakeFullScreen();
    TieSizeToRoot();
    SetSortingOrder(1);
  }
};

TEST(UiClick, CheckButtonFlipsBeforeHandlersAndPlaysTheClickSound) {
  UiWorld w;
  std::vector<std::string> played;
  w.ui.SetSoundPlayer([&](const UiSoundInfo& s) { played.push_back(s.url + " " + s.clip); });
  w.ui.SetButtonSound("ui://Sample/Click");
  UiComponent& main = w.Show("MainUI");
  auto& toggle = main.Child<UiButton>("btn_sound");
  std::vector<bool> seen;
  toggle.onClick.Add([&] { seen.push_back(toggle.selected()); });

  ASSERT_TRUE(w.ui.Click("MainUI/btn_sound"));
  w.Tap(toggle.worldRect().Center());  // through the input, as a finger
  w.engine.Step(1.0 / 60);
  ASSERT_TRUE(w.ui.Click("MainUI/btn_sound"));
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(played, std::vector<std::string>(3, "ui://Sample/Click Audio/click"));

  // Common buttons never change their state; handlers can be removed and replaced.
  auto& game = main.Child<UiButton>("btn_game");
  int a = 0, b = 0;
  int id = game.onClick.Add([&] { ++a; });
  game.onClick.Add([&] { ++a; });
  game.onClick.Remove(id);
  ASSERT_TRUE(w.ui.Click("MainUI/btn_game"));
  game.onClick.Set([&] { ++b; });
  w.engine.Step(1.0 / 60);
  ASSERT_TRUE(w.ui.Click("MainUI/btn_game"));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(game.selected());
}

// Two taps on one button within a frame (two fingers, a script's taps between two steps) are one click:
// a handler never runs again on what its first run left. Another button still takes its own click.
TEST(UiClick, AButtonTakesOneClickAFrame) {
  UiWorld w;
  UiComponent& main = w.Show("MainUI");
  auto& toggle = main.Child<UiButton>("btn_sound");
  int game = 0, sound = 0;
  main.Child<UiButton>("btn_game").onClick.Add([&] { ++game; });
  toggle.onClick.Add([&] { ++sound; });

  w.Tap(main.Child<UiButton>("btn_game").worldRect().Center());
  ASSERT_TRUE(w.ui.Click("MainUI/btn_game"));  // after the finger's tap, before the next frame
  ASSERT_TRUE(w.ui.Click("MainUI/btn_sound"));
  ASSERT_TRUE(w.ui.Click("MainUI/btn_sound"));
  EXPECT_EQ(game, 1);
  EXPECT_EQ(sound, 1);
  EXPECT_TRUE(toggle.selected());  // flipped once, not back

  w.engine.Step(1.0 / 60);
  ASSERT_TRUE(w.ui.Click("MainUI/btn_game"));
  EXPECT_EQ(game, 2);
}

TEST(UiClick, PressAndReleaseMustHitTheSameObject) {
  UiWorld w;
  UiComponent& main = w.Show("MainUI");
  int clicks = 0;
  main.Child<UiButton>("btn_game").onClick.Add([&] { ++clicks; });
  Vec2 on = main.Child<UiButton>("btn_game").worldRect().Center();
  w.input.PressPointer(on);
  w.engine.Step(1.0 / 60);
  w.input.ReleasePointer({on.x, on.y - 400});
  w.engine.Step(1.0 / 60);
  EXPECT_EQ(clicks, 0);
  w.input.PressPointer(on);
  w.engine.Step(1.0 / 60);
  w.input.ReleasePointer(on);
  w.engine.Step(1.0 / 60);
  EXPECT_EQ(clicks, 1);
}

TEST(UiClick, CoveringWindowTakesTheTapsOfWhatIsUnderIt) {
  UiWorld w;
  UiComponent& main = w.Show("MainUI");
  int under = 0, back = 0;
  main.Child<UiButton>("btn_game").onClick.Add([&] { ++under; });
  Vec2 at = main.Child<UiButton>("btn_game").worldRect().Center();

  CoverWindow& win = w.ui.Create<CoverWindow>();
  win.Show();
  win.Child<UiButton>("btn_back").onClick.Add([&] { ++back; });
  // Its sorting order keeps it above what is added later with a lower one.
  w.ui.AddChild(w.ui.CreateComponent("Sample", "TipBox"));
  EXPECT_EQ(w.ui.GetChildAt(w.ui.numChildren() - 1).name(), "Shop");

  w.Tap(at);
  EXPECT_EQ(under, 0);
  UiClickResult r = w.ui.Click("MainUI/btn_game");
  EXPECT_FALSE(r);
  EXPECT_NE(r.reason.find("covered by 'Shop'"), std::string::npos) << r.reason;
  EXPECT_TRUE(w.ui.Click("Shop/btn_back"));
  EXPECT_EQ(back, 1);

  // Hidden, the window lets taps through again.
  win.Hide();
  w.Tap(at);
  EXPECT_EQ(under, 1);
  EXPECT_FALSE(w.ui.Click("Shop/btn_back"));
  // Untouchable and hidden objects cannot be clicked.
  main.Child<UiButton>("btn_game").SetTouchable(false);
  EXPECT_FALSE(w.ui.Click("MainUI/btn_game"));
  EXPECT_FALSE(w.ui.Click("MainUI/name_panel/btn_sure"));
  main.Child<UiComponent>("name_panel").SetVisible(true);
  EXPECT_TRUE(w.ui.Click("MainUI/name_panel/btn_sure"));
}

// On a window taller than the design surface (a 20:9 phone: 240 pixels above and below), an object anchored
// to an edge moves with that edge, for drawing and for taps; one without an anchor stays; headless (no
// extent) nothing moves.
TEST(UiClick, AnObjectAnchoredToAnEdgeKeepsToTheWindowsEdge) {
  UiWorld w;
  UiComponent& main = w.Show("MainUI");
  auto& start = main.Child<UiButton>("btn_game");
  int taps = 0;
  start.onClick.Add([&] { ++taps; });
  const UiRect home = start.worldRect();
  struct Case {
    UiEdge edge;
    float moved;
  };
  for (Case c : {Case{UiEdge::None, 0}, Case{UiEdge::Top, -240}, Case{UiEdge::Bottom, 240}}) {
    SCOPED_TRACE(static_cast<int>(c.edge));
    start.SetEdgeAnchor(c.edge);
    w.ui.SetWindowExtent({});
    EXPECT_EQ(start.worldRect(), home) << "no window round the root: nothing moves";
    w.ui.SetWindowExtent({0, -240, 1080, 2400});
    EXPECT_EQ(start.worldRect().y, home.y + c.moved);
    const int before = taps;
    w.Tap(start.worldRect().Center());
    EXPECT_EQ(taps, before + 1) << "taps find it where it is drawn";
  }
}

TEST(UiClick, HandlersMayDisposeTheirButtonOrTheWholeRoot) {
  UiWorld w;
  UiComponent& main = w.Show("MainUI");
  Ref<UiButton> game(main.Child<UiButton>("btn_game"));
  int after = 0;
  game->onClick.Add([&] { game->Dispose(); });
  game->onClick.Add([&] { ++after; });  // its object is gone: it does not run
  ASSERT_TRUE(w.ui.Click("MainUI/btn_game"));
  EXPECT_FALSE(game);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(main.GetChild("btn_game"), nullptr);

  Ref<UiComponent> screen(main);
  Ref<UiButton> sound(main.Child<UiButton>("btn_sound"));
  bool timerRan = false;
  w.ui.DelayedCall(0.1, [&] { timerRan = true; });
  sound->onClick.Add([&] { w.ui.Dispose(); });
  w.Tap(sound->worldRect().Center());
  EXPECT_FALSE(screen);
  EXPECT_FALSE(sound);
  EXPECT_EQ(w.ui.numChildren(), 0u);
  w.engine.Run(30);
  EXPECT_FALSE(timerRan);
  // The root keeps its packages and builds screens again.
  UiComponent& again = w.Show("MainUI");
  EXPECT_TRUE(w.ui.Click("MainUI/btn_game"));
  again.Dispose();
  EXPECT_EQ(w.ui.FindByPath("MainUI"), nullptr);
}

}  // namespace
}  // namespace duv
