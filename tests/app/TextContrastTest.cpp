// Every text of the menus reads against what it sits on, as drawn at the phone's 1080 × 1920: at least
// 3 : 1 (WCAG's contrast ratio) and 4.5 : 1 under 40 px. Measured on the frame itself: the text's fill is
// where the frame with it differs from the frame without it and shows its colour; what it sits on is the
// band 2 to 4 px outside that fill, which is its stroke where it has one and else the art behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "game/ads/AdsManager.h"
#include "game/flow/GameMainUI.h"
#include "game/results/FailedUI.h"
#include "game/results/SuccessUI.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/UiText.h"
#include "tests/support/LoggedErrors.h"

namespace {

double Linear(double c) {
  c /= 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const std::uint8_t* p) {
  return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]);
}
double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

struct Reading {
  std::string what;
  int fontSize = 0;
  double ratio = 0;
  double least() const { return fontSize < 40 ? 4.5 : 3.0; }
};

// The lowest readings are printed for the record.
constexpr std::size_t kShown = 8;

class TextContrast : public ::testing::Test {
 protected:
  void SetUp() override {
    app::GameDef def;
    def.window = true;
    def.hiddenWindow = true;
    def.windowWidth = 1080;
    def.windowHeight = 1920;
    def.adOverrides = {{"worker_thread", "false"}};
    game = std::make_unique<app::GameApp>(def);
    if (!game->renderer() || game->renderer()->isHeadless()) GTEST_SKIP() << "no GL to draw with";
    // Only the frames read are drawn: the steps between them need none.
    game->renderer()->SetFrameDrawing(false);
    auto& ads = game->engine().Get<duv::SimulatedAdNetwork>();
    for (int f = 0; f < 60 * 5 && !game::GameMainUI::GetInstance(game->engine()); ++f) Step(1);
    for (int f = 0; f < 60 && ads.Screen().shown; ++f) {
      ads.CloseShownAd();
      Step(1);
    }
    // The buttons that pay with a video look as they do once one is ready.
    for (int f = 0; f < 60 * 30 && !game::AdsManager::RewardVideoReady(game->engine()); ++f) Step(1);
  }
  void TearDown() override {
    if (game) duv::test::LoggedErrorCheck().Verify(game->engine().log());
  }
  void Step(int frames) {
    for (int f = 0; f < frames; ++f) ASSERT_TRUE(game->Step(1.0 / 60));
  }
  duv::UiRoot& ui() { return game->engine().Get<duv::UiRoot>(); }
  void Tap(const char* path) {
    auto r = ui().Click(path);
    ASSERT_TRUE(r.clicked) << path << ": " << r.reason;
    Step(40);
  }

  static void Texts(duv::UiObject& o, std::vector<duv::UiText*>& out) {
    if (!o.displayed() || o.worldAlpha() < 0.99f) return;
    if (duv::UiText* t = o.AsText(); t && !t->layout().lines.empty() && !t->text().empty()) out.push_back(t);
    if (duv::UiComponent* c = o.AsComponent())
      for (std::size_t i = 0; i < c->numChildren(); ++i) Texts(c->GetChildAt(i), out);
  }

  // Reads every text on screen now of the layer at `front` (what is under a modal is not for reading).
  void Measure(const std::string& screen, const char* front) {
    std::vector<duv::UiText*> texts;
    duv::UiObject* layer = ui().FindByPath(front);
    ASSERT_TRUE(layer) << front;
    Texts(*layer, texts);
    duv::Image with, without;
    ASSERT_TRUE(game->renderer()->ReadFrame(with));
    for (duv::UiText* t : texts) t->SetVisible(false);
    ASSERT_TRUE(game->renderer()->ReadFrame(without));
    for (duv::UiText* t : texts) t->SetVisible(true);
    const float k = with.width / ui().width();
    for (duv::UiText* t : texts) {
      const duv::UiRect r = t->worldRect();
      const int x0 = std::max(0, static_cast<int>(r.x * k) - 6),
                y0 = std::max(0, static_cast<int>(r.y * k) - 6);
      const int x1 = std::min(with.width, static_cast<int>((r.x + r.width) * k) + 6);
      const int y1 = std::min(with.height, static_cast<int>((r.y + r.height) * k) + 6);
      if (x1 <= x0 || y1 <= y0) continue;
      const duv::UiColor ink =
          t->layout().lines[0].runs.empty() ? t->color() : t->layout().lines[0].runs[0].color;
      const int w = x1 - x0, h = y1 - y0;
      std::vector<char> fill(static_cast<std::size_t>(w) * h, 0);
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const std::uint8_t *a = with.at(x, y), *b = without.at(x, y);
          const int changed = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
          const int off = std::abs(a[0] - ink.r) + std::abs(a[1] - ink.g) + std::abs(a[2] - ink.b);
          fill[(y - y0) * w + (x - x0)] = changed > 24 && off < 60;
        }
      auto near = [&](int x, int y, int d) {
        for (int v = std::max(0, y - d); v <= std::min(h - 1, y + d); ++v)
          for (int u = std::max(0, x - d); u <= std::min(w - 1, x + d); ++u)
            if (fill[v * w + u]) return true;
        return false;
      };
      std::vector<double> fills, under;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          if (fill[y * w + x])
            fills.push_back(Luminance(with.at(x0 + x, y0 + y)));
          else if (near(x, y, 4) && !near(x, y, 1))
            under.push_back(Luminance(with.at(x0 + x, y0 + y)));
        }
      if (fills.size() < 20 || under.empty()) continue;  // hidden under something, or no glyph drawn
      const double lf = Median(fills), lu = Median(under);
      Reading rd{screen + ": " + t->path() + " \"" + t->text() + "\"", t->fontSize(),
                 (std::max(lf, lu) + 0.05) / (std::min(lf, lu) + 0.05)};
      readings.push_back(rd);
    }
  }

  std::unique_ptr<app::GameApp> game;
  std::vector<Reading> readings;
};

TEST_F(TextContrast, EveryTextOfTheMenusReadsAgainstWhatItSitsOn) {
  Measure("first start", "MainUI/Startui");
  Tap("MainUI/Startui/btn_fire");
  Measure("home", "MainUI");
  Tap("MainUI/btn_ll");
  Measure("boost offer", "MainUI/teshu_ui");
  Tap("MainUI/teshu_ui/btn_not");
  Tap("MainUI/btn_name");
  Measure("name editor", "MainUI/name_panel");
  Tap("MainUI/name_panel/btn_back");
  Tap("MainUI/btn_select");
  Measure("shop, first top", "SelectUI");
  Tap("SelectUI/btn_right");
  Measure("shop, a top for sale", "SelectUI");
  Tap("SelectUI/btn_back");
  Tap("MainUI/btn_set");
  Measure("settings", "SetUI");
  Tap("SetUI/btn_back");
  game::GameMainUI& hub = *game::GameMainUI::GetInstance(game->engine());
  if (!hub.gcom_successui) hub.gcom_successui = &ui().Create<game::SuccessUI>();
  hub.gcom_successui->Show();
  Step(180);
  Measure("victory", "SuccessUI");
  hub.gcom_successui->Hide();
  if (!hub.gcom_failedui) hub.gcom_failedui = &ui().Create<game::FailedUI>();
  hub.gcom_failedui->Show();
  Step(180);
  Measure("defeat", "FailedUI");

  ASSERT_GT(readings.size(), 30u) << "the screens' texts were not found";
  std::sort(readings.begin(), readings.end(),
            [](const Reading& a, const Reading& b) { return a.ratio < b.ratio; });
  for (std::size_t i = 0; i < std::min<std::size_t>(kShown, readings.size()); ++i)
    std::printf("contrast %.2f : 1  %d px  %s\n", readings[i].ratio, readings[i].fontSize,
                readings[i].what.c_str());
  for (const Reading& r : readings) EXPECT_GE(r.ratio, r.least()) << r.what << " at " << r.fontSize << " px";
}

}  // namespace
