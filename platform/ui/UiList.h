// Lists: items made from one item URL and laid out in a column or a row, filled by an item renderer.
// A virtual list makes only the items in view and renders them again as they scroll; in page mode it
// scrolls a page at a time and may keep a controller's selected index in step with the page shown.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/UiComponent.h"

namespace duv {

class UiList : public UiComponent {
 public:
  // Called with the item index (from 0) and the item to fill.
  using ItemRenderer = std::function<void(int index, UiComponent& item)>;

  UiList();

  // Item URL of every item ("ui://DuvUve/ShopItem").
  const std::string& defaultItem() const { return defaultItem_; }
  void SetDefaultItem(std::string url);
  UiListLayout layout() const { return layout_; }
  void SetLayout(UiListLayout layout);
  // Pixels between items.
  float spacing() const { return spacing_; }
  void SetSpacing(float pixels);

  ItemRenderer itemRenderer;

  // Makes it virtual: from now on only items in view exist.
  void SetVirtual();
  bool isVirtual() const { return virtual_; }

  int numItems() const { return numItems_; }
  // Sets the number of items and renders the ones that exist (in view, for a virtual list).
  void SetNumItems(int count);
  // Renders every item in view again (and only those).
  void RefreshVirtualList();

  // Scroll offset along the layout axis, pixels from the first item.
  float scrollPosition() const { return scroll_; }
  void SetScrollPosition(float pixels);
  // Scrolls the least distance that brings item `index` fully into view (in page mode: to its page).
  void ScrollToView(int index);
  bool pageMode() const { return pageMode_; }
  void SetPageMode(bool on) { pageMode_ = on; }
  // Page in view (page mode; a page is the list's own width or height).
  int currentPage() const;
  int pageCount() const;
  // Moves `pages` pages on (negative: back), as a swipe does; a controller kept in step follows.
  void ScrollPages(int pages);
  // The controller whose selected index follows the page shown and is followed by it; nullptr for none.
  void SetPageController(UiController* controller);
  UiController* pageController() const { return pageController_.get(); }

  // Items in view: first and one past the last index.
  int firstVisibleIndex() const;
  int lastVisibleIndex() const;
  // The made item showing `index`, or nullptr (not in view in a virtual list).
  UiComponent* ItemAt(int index) const;
  // Size of one item (from the item's package description), pixels.
  Vec2 itemSize() const { return itemSize_; }

 protected:
  void OnSizeChanged() override;

 private:
  float Extent() const;  // view length along the axis
  float Stride() const;  // item length plus spacing along the axis
  float MaxScroll() const;
  void Relayout(bool renderAll);
  UiComponent& MakeItem();
  void Render(int index, UiComponent& item);

  std::string defaultItem_;
  UiListLayout layout_ = UiListLayout::SingleColumn;
  float spacing_ = 0;
  bool virtual_ = false;
  bool pageMode_ = false;
  int numItems_ = 0;
  float scroll_ = 0;
  Vec2 itemSize_{100, 100};
  struct Slot {
    Ref<UiComponent> item;
    int index = -1;  // -1: a spare item, hidden
  };
  std::vector<Slot> slots_;
  Ref<UiController> pageController_;
  bool syncing_ = false;
};

}  // namespace duv
