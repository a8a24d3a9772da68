// Controllers: a component's named set of pages, one selected at a time. Changing the page applies the
// package's per-page rules ("gears": which children show, where they sit, what they say) and then runs the
// change handlers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/UiEvent.h"

namespace duv {

class UiComponent;
struct UiControllerDef;

class UiController : public RefTarget {
 public:
  // Made by its component when it is built from the package.
  UiController(UiComponent& owner, const UiControllerDef& def);

  const std::string& name() const { return name_; }
  UiComponent& owner() const { return *owner_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  const std::string& pageName(int index) const { return pages_.at(index); }
  // Index of the page of this name, or -1.
  int PageIndex(std::string_view pageName) const;

  int selectedIndex() const { return selected_; }
  const std::string& selectedPage() const { return pages_[selected_]; }
  // The page before the last change.
  int previousIndex() const { return previous_; }
  // Selects a page: gears are applied, then the change handlers run, only when the page really changes.
  // An index out of range changes nothing and logs a warning.
  void SetSelectedIndex(int index);
  void SetSelectedPage(std::string_view pageName);

  // Runs after each change of the selected page.
  UiEvent<> onChanged;

 private:
  UiComponent* owner_;
  std::string name_;
  std::vector<std::string> pages_;
  int selected_ = 0;
  int previous_ = 0;
};

}  // namespace duv
