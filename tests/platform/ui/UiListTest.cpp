/*
 * Loads the sample shop's paged list and watches the renderer calls and the child items as it is
 * refreshed, scrolled and swiped. In a virtual list the children are a small pool, and an index
 * has an item only while in view. The page and the controller move together, so the tests drive
 * one and read the other. A plain list made from the same default item shows the contrast, with a
 * child for each index.
 */
#include <gtest/gtest.h>

#include <map>

#include "UiTestWorld.h"

namespace duv {
namespace {

using test::UiWorld;

TEST(UiList, VirtualListRendersOnlyWhatIsInView) {
  UiWorld w;
  UiComponent& shop = w.Show("Shop");
  auto& list = shop.Child<UiList>("list_shop");
  ASSERT_TRUE(list.isVirtual());
  std::map<int, int> renders;
  // Counting per index, not in total, lets one map comparison show which items were rendered and
  // prove that no others were.
  list.itemRenderer = [&](int index, UiComponent& item) {
    ++renders[index];
    item.Child<UiLoader>("icon").SetUrl("ui://Sample/tl" + std::to_string(index + 1));
  };
  list.SetNumItems(13);
  // One 600-pixel item per 600-pixel page: only item 0 exists.
  EXPECT_EQ(renders, (std::map<int, int>{{0, 1}}));
  EXPECT_EQ(list.numChildren(), 1u);
  ASSERT_NE(list.ItemAt(0), nullptr);
  EXPECT_EQ(list.ItemAt(0)->Child<UiLoader>("icon").url(), "ui://Sample/tl1");

  list.RefreshVirtualList();
  EXPECT_EQ(renders, (std::map<int, int>{{0, 2}}));

  // The controller drives the page; the one item is reused for the new index.
  shop.GetController("c1")->SetSelectedIndex(4);
  EXPECT_EQ(list.currentPage(), 4);
  EXPECT_EQ(renders[4], 1);
  EXPECT_EQ(list.numChildren(), 1u);
  EXPECT_EQ(list.ItemAt(0), nullptr);
  ASSERT_NE(list.ItemAt(4), nullptr);
  // Page 4 starts 2400 pixels into the content, yet x is 0, so item positions are measured from
  // the view.
  EXPECT_EQ(list.ItemAt(4)->x(), 0);

  // A scroll between pages shows two items, both rendered, and nothing else.
  renders.clear();
  list.SetScrollPosition(4 * 600 + 300);
  EXPECT_EQ(list.firstVisibleIndex(), 4);
  // The last index is one past the end: at 2700 the view covers half of item 4 and half of item 5.
  // Item 4 was already up, so only 5 is rendered.
  EXPECT_EQ(list.lastVisibleIndex(), 6);
  EXPECT_EQ(renders, (std::map<int, int>{{5, 1}}));
  list.RefreshVirtualList();
  EXPECT_EQ(renders, (std::map<int, int>{{4, 1}, {5, 2}}));
}

TEST(UiList, SwipeTurnsThePageAndTheControllerFollows) {
  UiWorld w;
  UiComponent& shop = w.Show("Shop");
  auto& list = shop.Child<UiList>("list_shop");
  list.SetNumItems(13);
  UiController& c1 = *shop.GetController("c1");
  int changes = 0;
  c1.onChanged.Add([&] { ++changes; });
  int itemClicks = 0;
  list.ItemAt(0)->onClick.Add([&] { ++itemClicks; });

  UiRect box = list.worldRect();
  Vec2 mid = box.Center();
  w.input.PressPointer(mid);
  w.engine.Step(1.0 / 60);
  // The drag of 250 pixels is less than half the 600-pixel page but still turns it. It also counts
  // as a swipe, so the pressed item gets no click.
  w.input.ReleasePointer({mid.x - 250, mid.y});
  w.engine.Step(1.0 / 60);
  EXPECT_EQ(c1.selectedIndex(), 1);
  EXPECT_EQ(list.currentPage(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(itemClicks, 0);

  // Swiping back past the first page stays on it.
  for (int i = 0; i < 3; ++i) list.ScrollPages(-1);
  EXPECT_EQ(c1.selectedIndex(), 0);
  // The first of the three calls goes from page 1 to 0 and the other two change nothing, so the
  // count rises by one only.
  EXPECT_EQ(changes, 2);
}

TEST(UiList, PlainListMakesEveryItem) {
  UiWorld w;
  UiComponent& shop = w.Show("Shop");
  auto& list = shop.Child<UiList>("list_shop");
  UiList& plain = w.ui.Create<UiList>();
  shop.AddChild(plain);
  plain.SetSize(600, 1000);
  plain.SetSpacing(10);
  plain.SetDefaultItem(list.defaultItem());
  int renders = 0;
  plain.itemRenderer = [&](int, UiComponent&) { ++renders; };
  plain.SetNumItems(4);
  EXPECT_EQ(plain.numChildren(), 4u);
  EXPECT_EQ(renders, 4);
  // The step of 410 is the item's height of 400 plus the spacing of 10. Four items overrun the
  // 1000-pixel height, and all of them still exist.
  EXPECT_EQ(plain.ItemAt(3)->y(), 3 * 410);
  plain.SetNumItems(2);
  EXPECT_EQ(plain.numChildren(), 2u);
}

}  // namespace
}  // namespace duv
