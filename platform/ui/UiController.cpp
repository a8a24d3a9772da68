/*
 * Moves a component from one page to another: the index is checked, the old page remembered, the
 * owner applies its gears, and then the handlers run. Selection by name resolves to an index and
 * takes the same path. A refused page logs only while the owner is alive.
 */
#include "platform/ui/UiController.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiComponent.h"
#include "platform/ui/UiPackage.h"
#include "platform/ui/UiRoot.h"

namespace duv {

UiController::UiController(UiComponent& owner, const UiControllerDef& def)
    : owner_(&owner), name_(def.name), pages_(def.pages), selected_(def.selected), previous_(def.selected) {
  if (pages_.empty()) pages_.push_back("0");
  // Page 0 exists by now even for an empty definition, so selectedPage() can index without a
  // check.
  if (selected_ < 0 || selected_ >= pageCount()) selected_ = previous_ = 0;
}

int UiController::PageIndex(std::string_view pageName) const {
  for (int i = 0; i < pageCount(); ++i)
    if (pages_[i] == pageName) return i;
  return -1;
}

void UiController::SetSelectedIndex(int index) {
  if (index < 0 || index >= pageCount()) {
    if (!owner_->isDisposed())
      owner_->root().engine().log().Warning("UI controller '" + name_ + "' of '" + owner_->name() +
                                            "' has no page " + std::to_string(index));
    return;
  }
  if (index == selected_ || owner_->isDisposed()) return;
  // Both fields change before gears and handlers run, so code called from there already sees the
  // new page.
  previous_ = selected_;
  selected_ = index;
  UiRoot::DispatchScope scope(owner_->root());
  owner_->ApplyController(*this);
  // A handler may dispose the owner; the handlers after it are then skipped.
  onChanged.Call([this] { return !owner_->isDisposed(); });
}

void UiController::SetSelectedPage(std::string_view pageName) {
  int i = PageIndex(pageName);
  if (i < 0) {
    if (!owner_->isDisposed())
      owner_->root().engine().log().Warning("UI controller '" + name_ + "' of '" + owner_->name() +
                                            "' has no page '" + std::string(pageName) + "'");
    return;
  }
  SetSelectedIndex(i);
}

}  // namespace duv
