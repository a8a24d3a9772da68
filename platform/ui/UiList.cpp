#include "platform/ui/UiList.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiPackage.h"
#include "platform/ui/UiRoot.h"

namespace duv {

namespace {
// Pixels in lastVisibleIndex, but a fraction of a page or an item where it adjusts a quotient;
// both absorb float rounding.
constexpr float kEpsilon = 0.01f;
}

UiList::UiList() : UiComponent(UiKind::List) {
  SetClipsChildren(true);
}

void UiList::SetDefaultItem(std::string url) {
  defaultItem_ = std::move(url);
  itemSize_ = {100, 100};
  if (hasRoot()) {
    if (const UiItemDef* item = root().FindItem(defaultItem_); item && item->component)
      itemSize_ = {item->component->width, item->component->height};
    else
      root().WarnOnce("UI list '" + name() + "': item '" + defaultItem_ +
                      "' is not a component of an added package");
  }
  for (auto& slot : slots_)
    if (UiComponent* item = slot.item.get()) item->Dispose();
  slots_.clear();
  Relayout(true);
}

void UiList::SetLayout(UiListLayout layout) {
  layout_ = layout;
  Relayout(false);
}

void UiList::SetSpacing(float pixels) {
  spacing_ = pixels;
  Relayout(false);
}

void UiList::SetVirtual() {
  if (virtual_) return;
  virtual_ = true;
  Relayout(true);
}

float UiList::Extent() const {
  return layout_ == UiListLayout::SingleRow ? width() : height();
}

float UiList::Stride() const {
  return (layout_ == UiListLayout::SingleRow ? itemSize_.x : itemSize_.y) + spacing_;
}

// No spacing follows the last item: 10 items of 100 with spacing 10 make 1090, so a view of 300
// scrolls up to 790.
float UiList::MaxScroll() const {
  if (numItems_ <= 0) return 0;
  float content = numItems_ * Stride() - spacing_;
  return std::max(0.f, content - Extent());
}

// Counts the items that end at or before the scroll offset. With items of 100 and spacing 10,
// offset 99 gives floor(-1 / 110) + 1 = 0, while offset 100 gives 1, as item 0 then ends exactly
// at the edge.
int UiList::firstVisibleIndex() const {
  if (!virtual_) return 0;
  float stride = Stride(), itemLen = stride - spacing_;
  if (stride <= 0) return 0;
  int first = static_cast<int>(std::floor((scroll_ - itemLen) / stride)) + 1;
  return std::clamp(first, 0, numItems_);
}

int UiList::lastVisibleIndex() const {
  if (!virtual_) return numItems_;
  float stride = Stride();
  if (stride <= 0) return numItems_;
  // An item starting exactly at the far edge stays out: offset 0, view 220 and stride 110 give
  // ceil(219.99 / 110) = 2, so items 0 and 1.
  int last = static_cast<int>(std::ceil((scroll_ + Extent() - kEpsilon) / stride));
  return std::clamp(last, 0, numItems_);
}

UiComponent& UiList::MakeItem() {
  std::unique_ptr<UiObject> obj = root().BuildUrl(defaultItem_, package());
  if (!obj->AsComponent())
    throw UiError("UI list '" + name() + "': item '" + defaultItem_ + "' is not a component");
  UiComponent& item = *obj->AsComponent();
  InsertChild(std::move(obj));
  slots_.push_back({Ref<UiComponent>(item), -1});
  return item;
}

void UiList::Render(int index, UiComponent& item) {
  if (!itemRenderer) return;
  UiRoot::DispatchScope scope(root());
  // A copy, so that a renderer may replace itemRenderer without destroying the function that is
  // running.
  auto renderer = itemRenderer;
  renderer(index, item);
}

void UiList::Relayout(bool renderAll) {
  if (!hasRoot() || isDisposed()) return;
  if (defaultItem_.empty()) return;
  UiRoot::DispatchScope scope(root());
  Ref<UiList> self(this);
  std::erase_if(slots_, [](const Slot& s) { return !s.item; });  // items disposed from outside
  scroll_ = std::clamp(scroll_, 0.f, MaxScroll());
  int first = firstVisibleIndex(), last = lastVisibleIndex();

  // Runs parallel to slots_, so whatever adds or drops a slot below must do the same here.
  std::vector<bool> needsRender(slots_.size(), renderAll);
  if (!virtual_) {
    while (static_cast<int>(slots_.size()) < numItems_) {
      MakeItem();
      needsRender.push_back(true);
    }
    while (static_cast<int>(slots_.size()) > numItems_) {
      Ref<UiComponent> extra = slots_.back().item;
      slots_.pop_back();
      needsRender.pop_back();
      if (extra) extra->Dispose();
    }
    for (std::size_t c = 0; c < slots_.size(); ++c) slots_[c].index = static_cast<int>(c);
  } else {
    // Items that left the view become spares; indices coming into view take a spare or a new item.
    std::vector<bool> have(std::max(0, last - first), false);
    for (Slot& slot : slots_) {
      if (slot.index >= first && slot.index < last)
        have[slot.index - first] = true;
      else
        slot.index = -1;
    }
    // With 0 to 3 in view, a scroll to 1 to 4 frees the slot of 0, which then takes 4; unless
    // renderAll is set, only that slot is rendered.
    for (int k = first; k < last; ++k) {
      if (have[k - first]) continue;
      auto spare = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.index < 0; });
      if (spare == slots_.end()) {
        MakeItem();
        needsRender.push_back(true);
        spare = slots_.end() - 1;
      }
      spare->index = k;
      needsRender[static_cast<std::size_t>(spare - slots_.begin())] = true;
    }
  }

  float stride = Stride();
  for (Slot& slot : slots_) {
    UiComponent& item = *slot.item;
    item.SetVisible(slot.index >= 0);
    if (slot.index < 0) continue;
    float along = slot.index * stride - scroll_;
    if (layout_ == UiListLayout::SingleRow)
      item.SetPosition(along, 0);
    else
      item.SetPosition(0, along);
  }
  // Renderers may change the list; work from a copy and stop if the list goes.
  std::vector<std::pair<Ref<UiComponent>, int>> work;
  for (std::size_t c = 0; c < slots_.size(); ++c)
    if (slots_[c].index >= 0 && needsRender[c]) work.emplace_back(slots_[c].item, slots_[c].index);
  for (auto& [item, index] : work) {
    if (!self) return;
    if (UiComponent* i = item.get()) Render(index, *i);
  }
}

void UiList::SetNumItems(int count) {
  numItems_ = std::max(0, count);
  Relayout(true);
}

void UiList::RefreshVirtualList() {
  Relayout(true);
}

void UiList::SetScrollPosition(float pixels) {
  // Compared after clamping, so pushing on past either end does no layout.
  float next = std::clamp(pixels, 0.f, MaxScroll());
  if (next == scroll_) return;
  scroll_ = next;
  Relayout(false);
}

void UiList::ScrollToView(int index) {
  if (numItems_ <= 0) return;
  index = std::clamp(index, 0, numItems_ - 1);
  float stride = Stride(), itemLen = stride - spacing_, extent = Extent();
  float start = index * stride;
  if (pageMode_ && extent > 0) {
    // With a view of 330 and stride 110, item 4 starts at 440, and floor(1.34) gives page 1,
    // offset 330.
    SetScrollPosition(std::floor(start / extent + kEpsilon) * extent);
  } else if (start < scroll_) {
    SetScrollPosition(start);
  } else if (start + itemLen > scroll_ + extent) {
    SetScrollPosition(start + itemLen - extent);
  }
}

int UiList::currentPage() const {
  float extent = Extent();
  return extent > 0 ? static_cast<int>(std::lround(scroll_ / extent)) : 0;
}

int UiList::pageCount() const {
  float extent = Extent();
  if (extent <= 0 || numItems_ <= 0) return 1;
  float content = numItems_ * Stride() - spacing_;
  return std::max(1, static_cast<int>(std::ceil(content / extent - kEpsilon)));
}

void UiList::ScrollPages(int pages) {
  float extent = Extent();
  if (extent <= 0) return;
  int page = std::clamp(currentPage() + pages, 0, pageCount() - 1);
  SetScrollPosition(page * extent);
  UiController* c = pageController_.get();
  if (!c || syncing_) return;
  float stride = Stride();
  // The controller gets the index of the page's first item: page 1 of a 300 view with stride 100
  // selects 3.
  int index = stride > 0 ? static_cast<int>(std::floor(page * extent / stride + kEpsilon)) : page;
  // If the selection leads back into this method, the flag lets the nested call scroll without
  // selecting again. The list may also be disposed meanwhile, hence the check of self before the
  // flag is cleared.
  syncing_ = true;
  Ref<UiList> self(this);
  c->SetSelectedIndex(std::clamp(index, 0, c->pageCount() - 1));
  if (self) syncing_ = false;
}

void UiList::SetPageController(UiController* controller) {
  pageController_ = Ref<UiController>(controller);
  if (controller) ScrollToView(controller->selectedIndex());
}

UiComponent* UiList::ItemAt(int index) const {
  // Spares carry -1, so a negative index must not reach the search.
  if (index < 0) return nullptr;
  for (const Slot& s : slots_)
    if (s.index == index && s.item) return s.item.get();
  return nullptr;
}

void UiList::OnSizeChanged() {
  Relayout(false);
}

}  // namespace duv
