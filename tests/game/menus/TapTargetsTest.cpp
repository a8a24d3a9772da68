// Every control a player can tap, on every screen of the shipped UI package, takes a fingertip: a hit area of
// at least 126 × 126 design pixels (48 dp at 1080 wide) that is all its own, nothing else taking the taps
// there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "tests/game/results/ResultsFixture.h"

namespace game::testing {
namespace {

constexpr float kFingertip = 126;

class TapTargets : public ResultsFixture {
 protected:
  // The objects on screen that take taps, front to back as hit testing sees them.
  static void Collect(duv::UiObject& o, std::vector<duv::UiObject*>& out) {
    if (!o.displayed() || !o.touchable() || o.isDisposed() || o.worldAlpha() <= 0.01f) return;
    if (o.TakesClicks()) out.push_back(&o);
    if (duv::UiComponent* c = o.AsComponent())
      for (std::size_t i = 0; i < c->numChildren(); ++i) Collect(c->GetChildAt(i), out);
  }
  // Failures of the controls on screen now, one line each; `screen` names the moment in them.
  std::string Check(const std::string& screen) {
    std::vector<duv::UiObject*> targets;
    for (std::size_t i = 0; i < ui().numChildren(); ++i) Collect(ui().GetChildAt(i), targets);
    std::ostringstream bad;
    for (duv::UiObject* t : targets) {
      const duv::UiPlacement m = t->rootPlacement();
      const duv::UiRect h = t->hitRect();
      const float w = h.width * std::abs(m.scale.x), ht = h.height * std::abs(m.scale.y);
      // One under a modal's cover is not a control of this moment.
      const duv::Vec2 c = m.Apply({h.x + h.width / 2, h.y + h.height / 2});
      if (duv::UiRoot::ClickTarget(ui().HitTest(c)) != t) continue;
      ++checked;
      if (w * ht < smallest.w * smallest.h) smallest = {screen + ": " + t->path(), w, ht};
      if (w < kFingertip - 0.5f || ht < kFingertip - 0.5f) {
        bad << screen << ": " << t->path() << " takes taps over " << w << " x " << ht << "\n";
        continue;
      }
      // The fingertip's square round the middle (or the whole area where it is smaller) reaches it alone.
      const float sx = std::min(kFingertip, w) / 2 - 1, sy = std::min(kFingertip, ht) / 2 - 1;
      for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) {
          const duv::Vec2 p{c.x - sx + sx * i / 2, c.y - sy + sy * j / 2};
          duv::UiObject* hit = duv::UiRoot::ClickTarget(ui().HitTest(p));
          if (hit != t) {
            bad << screen << ": " << t->path() << " loses a tap at (" << p.x << ", " << p.y << ") to "
                << (hit ? hit->path() : std::string("nothing")) << "\n";
            i = j = 5;
          }
        }
    }
    return bad.str();
  }
  // The smallest area reached, printed for the record.
  struct Area {
    std::string what;
    float w = 1e9f, h = 1e9f;
  } smallest;
  void TearDown() override {
    if (checked > 0)
      std::printf("smallest hit area %g x %g: %s\n", smallest.w, smallest.h, smallest.what.c_str());
    ResultsFixture::TearDown();
  }
  int checked = 0;
};

class FirstStartTapTargets : public TapTargets {
 protected:
  void SetUp() override { GameFixture::SetUp(); }  // with the first-run overlay
};

TEST_F(FirstStartTapTargets, EveryControlOfTheMenusTakesAFingertip) {
  StartMain();
  std::string bad = Check("first start");
  Tap("MainUI/Startui/btn_fire");
  bad += Check("home");
  Tap("MainUI/btn_name");
  bad += Check("name editor");
  Tap("MainUI/name_panel/btn_back");
  Tap("MainUI/btn_ll");
  bad += Check("boost offer");
  hub().OnShowSceneLock();
  Seconds(1);
  bad += Check("arena unlock");
  Restart();

  Tap("MainUI/btn_select");
  bad += Check("shop, first top");
  Tap("SelectUI/btn_right");
  bad += Check("shop, a top for sale");
  Tap("SelectUI/tab_scene");
  bad += Check("shop, arenas");
  Tap("SelectUI/btn_right2");
  bad += Check("shop, a locked arena");
  Tap("SelectUI/btn_back");
  Tap("MainUI/btn_set");
  bad += Check("settings");
  EXPECT_EQ(bad, "");
  EXPECT_GT(checked, 30) << "the screens were not reached";
}

TEST_F(TapTargets, EveryControlOfTheBattleAndItsResultsTakesAFingertip) {
  StartMain();
  EnterBattle();
  std::string bad = Check("battle");
  Fall();
  Seconds(0.5);
  bad += Check("defeat");
  Tap("FailedUI/btn_exit");
  Seconds(3);
  ShowVictory();
  Seconds(0.5);
  bad += Check("victory");
  EXPECT_EQ(bad, "");
  EXPECT_GE(checked, 4) << "the windows were not reached";
}

class AdTapTargets : public TapTargets {
 protected:
  AdTapTargets() { withAds = true; }
};

TEST_F(AdTapTargets, TheVideosButtonTakesAFingertip) {
  StartFromLaunch();
  Frames(2);
  std::string bad = Check("splash");
  for (int i = 0; i < 60 * 30 && !adFlags().rewardVideoAdLoadSuccess; ++i) Frames(1);
  Fall();
  Seconds(0.5);
  Tap("FailedUI/btn_ads");
  Frames(3);
  bad += Check("rewarded video");
  EXPECT_EQ(bad, "");
}

}  // namespace
}  // namespace game::testing
