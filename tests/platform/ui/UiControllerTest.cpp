#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace duv {
namespace {

using test::UiWorld;

TEST(UiController, PageChangesRunHandlersOnceAndApplyGears) {
  UiWorld w;
  UiComponent& main = w.Show("MainUI");
  auto& panel = main.Child<UiComponent>("teshu_ui");
  UiController* c1 = panel.GetController("c1");
  ASSERT_NE(c1, nullptr);
  auto& use = panel.Child<UiButton>("btn_use");
  auto& ads = panel.Child<UiButton>("btn_ads");
  auto& decs = panel.Child<UiText>("decs");

  // The first page's gears hold from the start.
  EXPECT_EQ(c1->selectedPage(), "free");
  EXPECT_TRUE(use.displayed());
  EXPECT_FALSE(ads.displayed());
  EXPECT_EQ(ads.position(), (Vec2{100, 400}));

  std::vector<int> changes;
  c1->onChanged.Add([&] {
    changes.push_back(c1->selectedIndex());
    // Gears are applied before the handlers see the change.
    EXPECT_EQ(ads.displayed(), c1->selectedIndex() == 1);
  });
  c1->SetSelectedIndex(1);
  c1->SetSelectedIndex(1);
  EXPECT_EQ(changes, (std::vector<int>{1}));
  EXPECT_FALSE(use.displayed());
  EXPECT_TRUE(ads.displayed());
  EXPECT_EQ(ads.position(), (Vec2{300, 420}));
  EXPECT_EQ(decs.text(), "\xE7\x9C\x8B\xE8\xA7\x86\xE9\xA2\x91");
  EXPECT_EQ(c1->previousIndex(), 0);

  c1->SetSelectedPage("free");
  c1->SetSelectedIndex(7);  // no such page: nothing changes
  EXPECT_EQ(changes, (std::vector<int>{1, 0}));
  EXPECT_TRUE(use.displayed());
  EXPECT_EQ(ads.position(), (Vec2{100, 400}));
  EXPECT_EQ(decs.text(), "\xE5\x85\x8D\xE8\xB4\xB9");

  // A gear hides without touching the object's own flag, and a hidden page blocks clicks.
  EXPECT_TRUE(ads.visible());
  EXPECT_FALSE(w.ui.Click("MainUI/teshu_ui/btn_ads"));
  EXPECT_TRUE(w.ui.Click("MainUI/teshu_ui/btn_use"));
}

TEST(UiController, HandlerChangingAnotherControllerSeesBothChanges) {
  UiWorld w;
  UiComponent& shop = w.Show("Shop");
  UiController& c1 = *shop.GetController("c1");
  UiController& c3 = *shop.GetController("c3");
  int selects = 0;
  c1.onChanged.Add([&] { ++selects; });
  c3.onChanged.Add([&] { c1.SetSelectedIndex(0); });
  c1.SetSelectedIndex(5);
  c3.SetSelectedIndex(1);
  EXPECT_EQ(c1.selectedIndex(), 0);
  EXPECT_EQ(selects, 2);
  EXPECT_FALSE(shop.Child<UiGraph>("no_buy").displayed());
}

}  // namespace
}  // namespace duv
